#pragma once
// Which folder a file dialog may open in. Qt's file dialog reads what it lists; in a kernel's
// pseudo file system (/proc, /sys, /dev, ...) that can block for good (/proc/kmsg waits for the
// next kernel message), and nothing can be opened or saved there anyway. A remembered folder that
// has become such a place, or has gone, or can no longer be read (or, to save, written to), is
// not proposed again.

#include <QString>

namespace fw::ui {

// True for a folder on a file system the kernel makes up (proc, sysfs, devtmpfs, debugfs, ...).
bool Pseudodateisystem(const QString& ordner);

// True for a folder no file dialog may show: one under /proc, /sys or /dev (by its name or by
// where its links lead), or on a pseudo file system mounted elsewhere.
bool GesperrterOrdner(const QString& ordner);

// `ordner` if a file can be saved there, else `ersatz` (the home folder).
QString Vorschlagsordner(const QString& ordner, const QString& ersatz);

// `ordner` if a file can be opened from there, else `ersatz` (the home folder).
QString Oeffnungsordner(const QString& ordner, const QString& ersatz);

}  // namespace fw::ui
