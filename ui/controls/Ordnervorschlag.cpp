#include "ui/controls/Ordnervorschlag.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <QDir>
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

bool GesperrterOrdner(const QString& ordner) {
    // /dev may be a plain tmpfs (in a container), which no magic number tells from /tmp.
    const auto darunter = [](const QString& pfad) {
        const QString sauber = QDir::cleanPath(pfad);
        for (const char* wurzel : {"/proc", "/sys", "/dev"}) {
            const QString w = QString::fromLatin1(wurzel);
            if (sauber == w || sauber.startsWith(w + QLatin1Char('/'))) {
                return true;
            }
        }
        return false;
    };
    const QFileInfo info(ordner);
    const QString echt = info.canonicalFilePath();
    return darunter(info.absoluteFilePath()) || (!echt.isEmpty() && darunter(echt)) ||
           Pseudodateisystem(ordner);
}

namespace {

QString ordnerMitRecht(const QString& ordner, const QString& ersatz, int recht) {
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir() || GesperrterOrdner(ordner) ||
        access(QFile::encodeName(ordner).constData(), recht) != 0) {
        return ersatz;
    }
    return ordner;
}

}  // namespace

QString Vorschlagsordner(const QString& ordner, const QString& ersatz) {
    return ordnerMitRecht(ordner, ersatz, W_OK | X_OK);
}

QString Oeffnungsordner(const QString& ordner, const QString& ersatz) {
    return ordnerMitRecht(ordner, ersatz, R_OK | X_OK);
}

}  // namespace fw::ui
