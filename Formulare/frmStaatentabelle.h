#pragma once
// The picker for an employee's nationality: every country number the country table names, with
// its name, in a grid; a double-click hands the number to the opener through StaatAusgewaehlt and
// closes the window, "Schließen" closes it without a choice.
//
// The names come from the statutory country table, which lives in a later layer (payroll): the
// opener passes it in, e.g.
//   frmStaatentabelle f([](int n, int l) { return basKrankenkassen::StaatBezeichnung(n, l, false); });
//   connect(&f, &frmStaatentabelle::StaatAusgewaehlt, ...);
//   f.exec();
//
// A modal dialog built by the form builder (app/Formularaufbau.h) and laid out by the common window
// set-up from the layout strings in its own and its controls' "Tag": 6000 x 5000 twips in the standard layout,
// 7000 x 5800 in the high-resolution one. Activation gives the focus back to the control that last
// had it (basLohn::FokusZurueckgeben).
//
// Controls: "fgrStaaten" (vb::FlexGrid: column 0 the number, column 1 the name cut to 30
// characters, the row data the number; a hidden sort and colour column at the right),
// "cmdSchließen", "txtKommentar" (the help pane, which never shows anything but Hinweis()).
#include <QDialog>
#include <QPointer>

#include <functional>

class QPushButton;
class QTextEdit;
namespace vb { class FlexGrid; }

class frmStaatentabelle : public QDialog {
    Q_OBJECT
public:
    // The name of a country number cut to the given length; "" for a number without a name.
    using Staatennamen = std::function<QString(int nummer, int laenge)>;

    explicit frmStaatentabelle(Staatennamen namen, QWidget* parent = nullptr);

    static QString Hinweis();  // the only text the hint pane shows

signals:
    void StaatAusgewaehlt(int& Staat);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void laden();
    void gewaehlt();
    void kommentarGeaendert();

    Staatennamen m_namen;
    vb::FlexGrid* m_fgrStaaten = nullptr;
    QPushButton* m_cmdSchliessen = nullptr;
    QTextEdit* m_txtKommentar = nullptr;

    // The help pane state of the window (basLohn's window set-up and help pane).
    QString m_hinweistext;
    QPointer<QWidget> m_letztesSteuerelement;
};
