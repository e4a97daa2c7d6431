/*
 * Compares what hashPassword returns with fixed lowercase hex SHA-256 digests. One data-driven
 * test covers ASCII passwords, and a second one covers Chinese text, where the digest depends on
 * how the text is turned into bytes.
 */
#include "db/PasswordHash.h"

#include <QCryptographicHash>
#include <QtTest>

class TestPassword final : public QObject
{
    Q_OBJECT

private slots:
    void knownDigests_data();
    void knownDigests();
    void chineseTextUsesLocalBytes();
};

void TestPassword::knownDigests_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << ""
                           << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    QTest::newRow("abc") << "abc"
                         << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // These 56 letters plus 9 bytes of SHA-256 padding and length make 65, one more than a 64-byte
    // block holds.
    QTest::newRow("two blocks")
        << "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"
        << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
    QTest::newRow("digits") << "123456"
                            << "8d969eef6ecad3c29a3a629280e686cf0c3f5d5a86aff3ca12020c923adc6c92";
    // A hashPassword that trimmed its input would return the "digits" digest here.
    QTest::newRow("blanks count") << " 123456"
                                  << "b6cfefc9b41b1bd6940e8b023f391bd4ca684a28ab47f9fe86a70d40612e184e";
}

void TestPassword::knownDigests()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(hashPassword(password), digest);
}

void TestPassword::chineseTextUsesLocalBytes()
{
    const QString password = QStringLiteral("密码");
    const QString digest = hashPassword(password);
    // 32 digest bytes at two hex digits each.
    QCOMPARE(digest.size(), 64);
    QCOMPARE(digest, digest.toLower());
    // Recomputed from the local 8-bit bytes, so this comparison follows the locale, unlike the
    // literal below.
    QCOMPARE(digest, QString::fromLatin1(QCryptographicHash::hash(password.toLocal8Bit(),
                                                                  QCryptographicHash::Sha256)
                                             .toHex()));
    // the tests run in a UTF-8 locale, where the local bytes are UTF-8
    QCOMPARE(digest, QStringLiteral("a621ab606db2a11f63edc576a729843b8269250dc324206871d90635ac5e531c"));
}

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
