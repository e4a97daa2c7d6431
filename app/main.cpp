#include "app/MainWindow.h"
#include "db/DbHelper.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!DbHelper::instance()->openDatabase())
        return 0;
    MainWindow window;
    window.show();
    return app.exec();
}
