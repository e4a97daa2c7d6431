#pragma once

#include <QString>

// SHA-256 of the password's local 8-bit bytes as 64 lowercase hex characters.
QString hashPassword(const QString &password);
