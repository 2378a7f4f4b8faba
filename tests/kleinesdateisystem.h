// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A small file system of its own (tmpfs) mounted on a test's folder, which the test can fill up
// or make read-only, as a full disk or a read-only mount would be. File modes keep nobody out of
// root's way; a file system does. Needs the right to mount: root, as CI runs the tests.
class KleinesDateisystem
{
public:
    explicit KleinesDateisystem(const QString& ordner, int kib = 64)
        : m_ordner(QFile::encodeName(ordner))
    {
        QDir().mkpath(ordner);
        const QByteArray optionen = "size=" + QByteArray::number(kib) + "k,mode=0700";
        if (::mount("tmpfs", m_ordner.constData(), "tmpfs", 0, optionen.constData()) == 0) {
            m_gemountet = true;
        } else {
            m_fehler = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ~KleinesDateisystem()
    {
        if (m_gemountet) {
            ::umount2(m_ordner.constData(), MNT_DETACH);
        }
    }
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    bool gemountet() const { return m_gemountet; }
    // Why it could not be mounted.
    const QString& fehler() const { return m_fehler; }

    bool schreibgeschuetzt(bool ja)
    {
        const unsigned long flags = MS_REMOUNT | (ja ? MS_RDONLY : 0);
        return ::mount("tmpfs", m_ordner.constData(), "tmpfs", flags, nullptr) == 0;
    }

    // Fills every free block with one file; true when the file system is full afterwards.
    bool fuellen()
    {
        const QByteArray pfad = m_ordner + "/fuellung";
        const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        const bool voll = errno == ENOSPC;
        ::close(fd);
        return voll;
    }

    void leeren() { ::unlink((m_ordner + "/fuellung").constData()); }

private:
    QByteArray m_ordner;
    bool m_gemountet = false;
    QString m_fehler;
};
