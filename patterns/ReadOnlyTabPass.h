#pragma once

#include <QObject>

class QDateTimeEdit;

// Tab and Shift+Tab on a read-only date edit go on to the next or previous
// field, as on any other field, instead of walking through the sections of a
// date nobody can change there.
class ReadOnlyTabPass final : public QObject
{
    Q_OBJECT

public:
    // does nothing to an edit that can be typed in
    static void install(QDateTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReadOnlyTabPass(QDateTimeEdit *edit);
};
