// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/errors.h"

// Builds the platform's errors on one base that also stores the message as UTF-8, so what() points
// to bytes the object owns. That copy reads the member, as the parameter is already moved from.
PlatformError::PlatformError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

EResNotFound::EResNotFound(const QString& name)
    : PlatformError(QStringLiteral("Ressource %1 nicht gefunden").arg(name))
{
}

EJPEG::EJPEG(int code) : PlatformError(QStringLiteral("JPEG-Fehler #%1").arg(code)), m_code(code) {}

EFCreateError::EFCreateError(const QString& path)
    : PlatformError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path))
{
}

EWriteError::EWriteError() : PlatformError(QStringLiteral("Stream-Write-Fehler")) {}
