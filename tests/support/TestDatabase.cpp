/*
 * Gives a test a working folder of its own and runs SQL on the default connection. The current
 * folder and DbHelper's instance are shared by the whole process, so two of these objects must not
 * overlap. The destructor closes the database and leaves the folder before the QTemporaryDir
 * member removes it.
 */
#include "support/TestDatabase.h"

#include "db/DbHelper.h"
#include "support/ModalWatch.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

TestDatabase::TestDatabase(bool openNow)
    : previousFolder(QDir::currentPath())
{
    // a box shown without a scripted interaction fails the test, not hangs it
    ModalWatch::start();
    // Must come before open(), which passes no path and so depends on the current folder.
    QDir::setCurrent(dir.path());
    if (openNow)
        open();
}

TestDatabase::~TestDatabase()
{
    close();
    // The user is kept in DbHelper's shared instance and would carry over into the next test.
    DbHelper::instance()->currentUser.clear();
    QDir::setCurrent(previousFolder);
}

bool TestDatabase::open()
{
    return DbHelper::instance()->openDatabase();
}

void TestDatabase::close()
{
    DbHelper::instance()->closeDatabase();
}

bool TestDatabase::restart()
{
    close();
    return open();
}

QString TestDatabase::folder() const
{
    return dir.path();
}

QString TestDatabase::filePath(const QString &name) const
{
    return QDir(dir.path()).filePath(name);
}

// No row, a NULL value and a failed statement all come back as a null QVariant.
QVariant TestDatabase::scalar(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (q.exec() && q.next())
        return q.value(0);
    return QVariant();
}

QList<QVariantList> TestDatabase::rows(const QString &sql, const QList<QVariant> &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &value : values)
        q.addBindValue(value);
    // two statements that fail alike must not compare equal
    if (!q.exec()) {
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())),
                     __FILE__, __LINE__);
        return {};
    }
    QList<QVariantList> found;
    while (q.next()) {
        QVariantList row;
        for (int column = 0; column < q.record().count(); ++column)
            row << q.value(column);
        found << row;
    }
    return found;
}

int TestDatabase::count(const QString &table)
{
    // A table name cannot be a bound value, so it goes into the text.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
