#pragma once
// The program's client for file transfers: one object holds one session to one server, in FTP mode
// (ftp, or ftps with TLS on the control and data connection) or in HTTP mode (http, https: only a
// base URL is kept and every file is a request of its own). It queues files to fetch or send, runs
// the queue in one call with byte counters, speed and time left, lists a remote directory and offers
// the single FTP operations. It shows no message itself: every step is a StatusChanged with a code
// and a German text, the server's reply lines come as ResponseInfo, every chunk as ProgressChanged.
//
// The transfers run on libcurl (platform/Internet). StartTransfer and the other operations keep
// their synchronous shape for their callers, but the library works on a thread of its own while the
// calling thread serves its window events; a cancel is a flag the library's callbacks read.
//
// Safety: only the four protocols are allowed, certificates are checked (a CA file may be named for
// a private server), user name and password go to the library as options and never into a URL, a
// status text or a reply line. A download is written beside its target under a name of its own and
// renamed over the target only when all bytes of the size looked up have arrived.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>

class clsInternetConnection : public QObject {
    Q_OBJECT
public:
    // Status codes of StatusChanged and LastStatus.
    enum : int32_t {
        kVerbunden = 0,
        kVerbindungFehlgeschlagen = 1,
        kInArbeit = 2,
        kFehler = 3,
        kFertig = 4,
        kGetrennt = 5,
        kAbbruch = 9,
        kVerbinde = 10,
    };
    enum : int32_t { kUpload = 1, kDownload = 2 };
    // Attribute bits of a listed entry.
    enum : int32_t { kAttributVerzeichnis = 0x10, kAttributNormal = 0x80 };

    explicit clsInternetConnection(QObject* parent = nullptr);
    ~clsInternetConnection() override;

    // The listing of the last ListFiles (numbered from 1; outside 1..FilesCount empty or 0).
    int FilesCount() const { return int(m_liste.size()); }
    QString FileName(int index) const;
    qint64 FileSize(int index) const;
    int32_t FileAttributes(int index) const;
    QDateTime FileCreationDate(int index) const;
    QDateTime FileLastWriteDate(int index) const;
    QDateTime FileLastAccessDate(int index) const;

    double TimeLeft() const { return m_restzeit; }
    QString ActiveFile() const;
    qint64 ActiveFileSize() const { return m_aktivGroesse; }
    qint64 ActiveFileBytesSent() const { return m_aktivBytes; }
    qint64 TotalFileSize() const { return m_gesamtGroesse; }
    qint64 TotalFileBytesSent() const { return m_gesamtBytes; }
    double Speed() const { return m_geschwindigkeit; }
    double SpeedKB() const { return m_geschwindigkeit / 1024.0; }
    int32_t LastStatus() const { return m_letzterStatus; }

    void StartTransfer();
    QString GetCurrentDirectory();
    bool CreateDirectory(const QString& Directory);
    bool RemoveDirectory(const QString& Directory);
    bool DeleteFile(const QString& FileName);
    bool RenameFile(const QString& ExistingFileName, const QString& NewFileName);
    bool GetFileSize(QString& File, qint64& Size);
    bool ListFiles(const QString& SearchFile = QString());
    bool FileExists(const QString& SearchFile = QString());

    void InitFiles();
    void AddFile(int32_t Procedure, QString& File, const QString& NewFileName = QString());
    void SetLocalDirectory(const QString& Directory);
    void SetRemoteDirectory(const QString& Directory);
    QString LocalDirectory() const { return m_lokal; }
    QString RemoteDirectory() const { return m_entfernt; }

    // ServerName: FTP mode "host", "host:port", "ftp://host" or "ftps://host" (TLS required); HTTP
    // mode a base URL, "http://" put in front when it names no scheme. Handed back as stored.
    bool CreateConnection(bool FTPService, QString& ServerName, const QString& UserName, const QString& Password);
    // The hang-up of a dial-up line has no counterpart here: HangUp changes nothing.
    void Disconnect(bool HangUp = true);
    bool Connected() const { return m_verbunden; }
    void setConnected(bool verbunden) { m_verbunden = verbunden; }
    // The largest file a download may have (its size as the server tells it before): a larger one
    // is not queued ("Datei zu groß"). -1: no ceiling. Whatever the ceiling, a download stops as soon
    // as more bytes arrive than the size looked up; of a file whose listing gives no size (-1), as
    // soon as more arrive than the ceiling.
    void setHoechstgroesse(qint64 bytes) { m_hoechstgroesse = bytes; }
    qint64 Hoechstgroesse() const { return m_hoechstgroesse; }
    bool UsePassivFTP() const { return m_passiv; }
    void setUsePassivFTP(bool passiv) { m_passiv = passiv; }
    // The stored server text (HTTP: the base URL, never with user information).
    QString Server() const { return m_server; }

    // A file of trusted certificates (PEM) used besides the system's; empty: the system's only.
    // Read from the setting "Internet"/"Zertifikate" when not set here (tests set it).
    static void ZertifikatsdateiSetzen(const QString& pfad);
    static QString Zertifikatsdatei();

signals:
    void StatusChanged(int32_t Status, const QString& Info);
    void ResponseInfo(int16_t Number, const QString& Info);
    void ProgressChanged(bool& Cancel);

public:
    struct Eintrag {
        QString datei;
        QString neuerName;
        int32_t vorgang = 0;
        qint64 groesse = 0;
    };
    struct Listeneintrag {
        QString name;
        qint64 groesse = 0;
        int32_t attribute = 0;
        QDateTime erstellt, geaendert, zugegriffen;
    };
    // The lines of a listing (MLSD facts, or a LIST line of the usual form) as entries; lines
    // that are neither are skipped. Public for the tests of the formats.
    static QList<Listeneintrag> ListeAuswerten(const QByteArray& daten, bool mlsd);
    // The reply lines as ResponseInfo gives them: split at CR and LF, NULs and empty lines dropped;
    // number of the first three characters (0 without a digit), text from the fourth on.
    static QList<QPair<int16_t, QString>> AntwortzeilenTeilen(const QString& text);

    struct Ausfuehrung;  // one run of the library (the callbacks reach it)

private:
    void status(int32_t code, const QString& text);
    void antwortzeilenLesen();
    bool ftpSitzungPruefen();
    bool herunterladen(Eintrag& e);
    bool hochladen(Eintrag& e);
    bool einfacherBefehl(const QStringList& befehle, const QString& text, const QString& fehlertext);
    bool auflisten(QList<Listeneintrag>& liste, bool& fehlerAmEnde);
    QByteArray url(const QString& pfad) const;
    QString entfernterPfad(const QString& name) const;
    void zaehlerNachfuehren(qint64 bytesNeu);
    // Runs the library's transfer on its worker thread; while it runs the calling thread serves
    // events and, for a transfer, raises ProgressChanged per chunk. Returns the library's code.
    int ausfuehren(Ausfuehrung& a);
    void* sitzung();  // the library's handle, made on first use

    QString m_lokal, m_entfernt, m_server, m_benutzer, m_passwort;
    QString m_einstieg;  // the directory the log-on ended in
    QString m_basis;  // URL up to and including the "/" after host and port
    bool m_passiv = false, m_verbunden = false, m_ftp = false, m_tls = false;
    int32_t m_letzterStatus = 0;
    QList<Eintrag> m_schlange;
    int m_aktiv = 0;
    qint64 m_gesamtGroesse = 0, m_gesamtBytes = 0, m_aktivGroesse = 0, m_aktivBytes = 0;
    qint64 m_hoechstgroesse = -1;
    double m_geschwindigkeit = 0, m_restzeit = 0;
    qint64 m_startMs = 0;
    QList<Listeneintrag> m_liste;
    QStringList m_antworten;  // reply lines gathered by the library's trace, not yet passed on
    void* m_handle = nullptr;
    std::atomic<bool> m_abbruch{false};
};
