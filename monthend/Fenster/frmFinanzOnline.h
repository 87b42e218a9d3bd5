#pragma once
// "Anmeldung FinanzOnline": asks for the participant id, the user id and the PIN and sends the
// declaration through the upload client (clsWSDLFA). The caller sets the public values, shows the
// dialog modally and reads `mbOK` afterwards: True only when the portal accepted the upload. A
// refusal keeps the dialog open for a corrected retry; an acceptance closes it. The two ids are
// kept in `Sonstiges` whenever the dialog closes; the PIN never leaves the field and the client.
// The mode comes from the installation's settings: in test mode "!Testübermittlung!" shows.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class OrvTextBox;
class clsWSDLFA;

class frmFinanzOnline : public QDialog {
    Q_OBJECT
public:
    explicit frmFinanzOnline(QWidget* eltern = nullptr);
    ~frmFinanzOnline() override;

    long iFormular = 0;
    QString sXMLString;
    long iFormularZus = 0;
    QString sXMLStringZus;
    bool mbOK = false;

    static QString Hinweis(const QString& steuerelement);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void senden();
    void kennungenLaden();
    void kennungenSpeichern();
    void uebertragungsfehler(int iFunc, const QString& text);

    clsWSDLFA* m_clsFA = nullptr;
    bool m_uebertragungsfehler = false;
    bool m_laeuft = false;
    OrvTextBox* m_txtTeilnehmerID = nullptr;
    OrvTextBox* m_txtBenutzerID = nullptr;
    OrvTextBox* m_txtPINCode = nullptr;
    QPushButton* m_cmdSenden = nullptr;
    QPushButton* m_cmdAbbrechen = nullptr;
    QLabel* m_lblKommentar = nullptr;
    QLabel* m_lblTest = nullptr;
};
