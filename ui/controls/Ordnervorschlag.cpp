#include "ui/controls/Ordnervorschlag.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace fw::ui {

namespace {

// The kernel's own file systems, by the magic number statfs reports for them.
constexpr unsigned long kPseudo[] = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,   DEVPTS_SUPER_MAGIC, DEBUGFS_MAGIC,      TRACEFS_MAGIC,
    SECURITYFS_MAGIC, SELINUX_MAGIC, SMACK_MAGIC,        CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    PSTOREFS_MAGIC,   BPF_FS_MAGIC,  EFIVARFS_MAGIC,     BINFMTFS_MAGIC,     NSFS_MAGIC,
    0x19800202,  // mqueue
    0x62656570,  // configfs
    0x65735543,  // fusectl
};

}  // namespace

bool Pseudodateisystem(const QString& ordner) {
    struct statfs info {};
    if (statfs(QFile::encodeName(ordner).constData(), &info) != 0) {
        return false;
    }
    const auto art = static_cast<unsigned long>(info.f_type);
    for (unsigned long magie : kPseudo) {
        if (art == magie) {
            return true;
        }
    }
    // devtmpfs reports the magic number of tmpfs; only the mount table tells them apart.
    return art == TMPFS_MAGIC && QStorageInfo(ordner).fileSystemType() == "devtmpfs";
}

QString Vorschlagsordner(const QString& ordner, const QString& ersatz) {
    const QFileInfo info(ordner);
    if (ordner.isEmpty() || !info.isDir() || Pseudodateisystem(ordner) ||
        access(QFile::encodeName(ordner).constData(), W_OK | X_OK) != 0) {
        return ersatz;
    }
    return ordner;
}

}  // namespace fw::ui
