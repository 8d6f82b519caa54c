// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

// Base of the program's own failures. It remembers the code address that raised it (the
// return address of the constructor call), which the error log records; failures of other
// types are logged with address 0.
class QuiltoraError : public std::runtime_error
{
public:
    explicit QuiltoraError(const std::string &message);
    const void *address() const { return m_address; }

private:
    const void *m_address;
};

// A settings file that the file system refused to write.
class SettingsWriteError : public QuiltoraError
{
public:
    using QuiltoraError::QuiltoraError;
};
