#pragma once
// The value text that names the coil on a footprint: its turns and, once it is known, the
// estimated inductance, e.g. "5 Wdg., 611.1 nH".

#include <string>

#include "elektrik/Elektrik.h"
#include "model/Spulenparameter.h"

namespace fw {

std::string Bauteilwert(const Spulenparameter& spule, const Elektrik& elektrik);

}  // namespace fw
