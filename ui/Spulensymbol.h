#pragma once
// The program's icon: a dark red spiral coil on a white ground inside a blue frame, 32 × 32
// pixels in the 16 standard colours.

#include <QImage>

namespace fw::ui {

QImage Spulensymbol();

}  // namespace fw::ui
