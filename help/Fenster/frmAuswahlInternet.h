#pragma once
// "Orv-Lohn-Update" / "Gesetze, Behörden, Sonstige, Wirtschaftskammern": what the program reaches
// over the internet, in two layouts by the open mode. Mode 1 (update): the program update and the
// figure store (help/Programmupdate), the backup area on the configured backup server
// (admin/FtpSicherung), the protocols and the download settings. Mode 2 (links): the law list with
// the federal law search and nine links opened in the system's browser. All addresses are settings.
//
// The window's transfers run through one transfer object (help/clsInternetConnection) whose events
// the window shows; closing is refused while a transfer runs. The pages' procedures lie beside it
// in Internetfenster*.cpp.
#include "Formulare/OrvFormular.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class OrvDrucker;
class OrvTextBox;
class clsInternetConnection;
namespace vb {
class FlexGrid;
}

// What the window reaches of the layers above it (given by its factory in app/Fensterliste.cpp).
struct InternetfensterDienste {
    std::function<void()> ordnerNeuOeffnen;                 // after a fetched backup
    std::function<int(int16_t ordner)> andereStationenImOrdner;
    std::function<bool(const QUrl&)> adresseOeffnen;        // empty: QDesktopServices::openUrl
};

class frmAuswahlInternet : public OrvFormular {
    Q_OBJECT
public:
    explicit frmAuswahlInternet(InternetfensterDienste dienste = {}, QWidget* eltern = nullptr);
    ~frmAuswahlInternet() override;

    // The pre-check of the window manager: the update layout is refused while the operation is
    // locked (the links layout opens).
    static bool Vorpruefung(QWidget* fenster, QString& meldung);

    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override;
    uint8_t HilfeThema() const override;

    int Oeffnungsmodus() const { return mOeffnungsmodus; }
    bool UebertragungLaeuft() const { return mUebertragungLaeuft; }

    // The two protocols printed side by side on one page (a plain routine for the tests).
    static void ProtokolleDrucken(OrvDrucker& dru, const QStringList& download, const QStringList& ftp);
    // The links of the page "&Hilfen im Internet": the option's name, caption and the setting's key.
    struct Verweis {
        const char* option;
        QString beschriftung;
        QString schluessel;
        QString vorgabe;
        QString hinweis;
    };
    static const std::array<Verweis, 8>& Verweise();
    static const QList<QPair<QString, QString>>& Gesetze();

protected:
    void closeEvent(QCloseEvent* e) override;
    void HinweisSetzen(int fall);

private:
    friend struct Internetfenster;
    void aufbauen();
    void seiteUpdate(class Formularaufbau& a);
    void seiteSicherung(class Formularaufbau& a);
    void seiteLinks(class Formularaufbau& a);
    void laden();
    void tabAuswahlKlick(int index);
    void tabDUKlick(int index);
    void InternetHilfeWaehlen(int index);
    void cmdAdresseAufrufenKlick();
    void adresseOeffnen(const QString& adresse);
    void cmdDruckenKlick();

    // Update (InternetfensterUpdate.cpp)
    void cmdVergleichenKlick();
    void DateiHolen(int art);
    bool DownloadDurchfuehren(bool NurVergleichen);
    bool SupportverzeichnisPruefen();
    void StatusZuruecksetzen();
    void StatusAnzeigen();
    void ProtokollZeileSchreiben(const QString& text);
    void optFtpHttpKlick();
    void uebertragungAnzeigen();  // the transfer display around StartTransfer
    void neueVerbindung();
    void verbindungsereignisse();

    // Backup area (InternetfensterSicherung.cpp)
    void SicherungGrundzustand();
    void cmdAnmeldenKlick();
    void chkHolenKlick();
    void chkUebertragenKlick();
    void fgrVorhandeneDateienDoppelklick();
    void cmdDurchfuehrenKlick();
    void sicherungsfelderSperren(bool gesperrt);
    bool sicherungVerbinden();

    InternetfensterDienste m_dienste;
    int mOeffnungsmodus = 1;
    bool mUebertragungLaeuft = false;
    bool mAbbrechen = false;
    bool mDownloadAktiv = false;
    int mDownloadArt = 1;
    QString mGeschwindigkeit;
    std::unique_ptr<clsInternetConnection> mFTP;
    QTimer* Timer1 = nullptr;

    QTabWidget* tabAuswahl = nullptr;
    QTabWidget* tabDU = nullptr;
    QPushButton *cmdInfo = nullptr, *cmdVergleichen = nullptr, *cmdVersionHolen = nullptr, *cmdBilderHolen = nullptr;
    QPushButton *cmdFramework = nullptr, *cmdOrvWebservice = nullptr;
    QLineEdit* txtUpDateVerzeichnis = nullptr;
    QPushButton* cmdDownloadAbbrechen = nullptr;
    QProgressBar* proStatusTotal = nullptr;
    QLabel *lblFile = nullptr, *lblStatus1 = nullptr, *lblStatus2 = nullptr, *lblStatus3 = nullptr, *lblStatus4 = nullptr;
    QLabel *lblUpdate2 = nullptr, *lblBilder = nullptr;
    vb::FlexGrid *fgrProtokoll = nullptr, *fgrFTP = nullptr, *fgrGesetze = nullptr;
    QPushButton* cmdDrucken = nullptr;
    QRadioButton *optFTP = nullptr, *optHTTP = nullptr;
    QCheckBox* chkPassivFTP = nullptr;

    // backup area
    OrvTextBox* txtSchutzwort = nullptr;
    QPushButton* cmdAnmelden = nullptr;
    QLabel* lblStatusAmFTPServer = nullptr;
    QCheckBox *chkHolen = nullptr, *chkUebertragen = nullptr, *chkSicherungenLoeschen = nullptr;
    vb::FlexGrid* fgrVorhandeneDateien = nullptr;
    QLabel* lblDateiname = nullptr;
    OrvTextBox* txtDateiname = nullptr;
    OrvTextBox* txtVerschluesselung = nullptr;
    QPushButton* cmdDurchfuehren = nullptr;
    QString m_ftpPasswort;  // the typed access code, only while the window is open
    QString m_ausgewaehlteSicherung;
    bool m_angemeldet = false;

    // links
    std::array<QRadioButton*, 8> m_optionen{};
    QLabel *lblInternetadresse = nullptr, *lblInfoHilfen = nullptr, *lblHinweise = nullptr, *lblBundesgesetzblaetter = nullptr;
    QPushButton *cmdAdresseAufrufen = nullptr, *cmdAufrufen = nullptr;
};
