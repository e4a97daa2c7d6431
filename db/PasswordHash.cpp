/*
 * Hashes the password's bytes in the local encoding, so non-ASCII text may hash differently
 * elsewhere.
 */
#include "db/PasswordHash.h"

#include <QCryptographicHash>

QString hashPassword(const QString &password)
{
    const QByteArray digest =
        QCryptographicHash::hash(password.toLocal8Bit(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}
