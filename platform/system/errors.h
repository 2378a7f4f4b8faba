// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <exception>

// The errors the platform raises. None is caught by the game: the running
// event handler ends and the default error report shows the message.
class PlatformError : public std::exception
{
public:
    explicit PlatformError(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A named resource is missing from the program.
class EResNotFound : public PlatformError
{
public:
    explicit EResNotFound(const QString& name);
};

// A picture cannot be decoded; carries the decoder's message code.
class EJPEG : public PlatformError
{
public:
    explicit EJPEG(int code);
    int code() const { return m_code; }

private:
    int m_code = 0;
};

// A file cannot be created.
class EFCreateError : public PlatformError
{
public:
    explicit EFCreateError(const QString& path);
};

// Writing to a stream failed part-way.
class EWriteError : public PlatformError
{
public:
    EWriteError();
};

// A value of the per-user store has the wrong type or cannot be read or written.
class ERegistryException : public PlatformError
{
public:
    using PlatformError::PlatformError;
};
