// The program only starts its start routine.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orv-Lohn"));
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Orv-Lohn"));
    fenster.resize(1024, 720);
    fenster.show();
    return app.exec();
}
