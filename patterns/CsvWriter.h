#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Turns values into CSV text. A value is written as its plain text; only one
// that holds a separator, a quote or a line break is quoted (quotes doubled),
// so files without such values keep their simple layout.
class CsvWriter
{
public:
    static QString field(const QVariant &value);
    static QString line(const QStringList &fields);
};
