#pragma once
// A file of fixed-length binary records, read and written by record number from 1 on as the BASIC
// runtime's random-access files are (little-endian, packed). Writing past the end grows the file;
// the gap reads as zeros, and so does a record read past the end.
//
// Several stations (processes) and threads share these files. A read-modify-write cycle is made
// one indivisible step by an operating-system lock on the whole file (an open-file-description
// lock, so it separates threads of one process as well as processes, and closing another handle
// of the same file does not drop it). The lock is advisory: it guards the program's own cycles.
//
// Errors are Pfade::Dateifehler with the BASIC runtime's numbers.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class Satzdatei {
public:
    Satzdatei(const QString& pfad, int satzlaenge);
    ~Satzdatei();
    Satzdatei(const Satzdatei&) = delete;
    Satzdatei& operator=(const Satzdatei&) = delete;

    // Opens for reading and writing and creates the file when missing (a file that may only be
    // read is opened for reading). Closing drops the lock.
    void oeffnen();
    void schliessen();
    bool istOffen() const { return m_fd >= 0; }

    const QString& pfad() const { return m_pfad; }
    int satzlaenge() const { return m_satzlaenge; }
    int64_t groesse() const;       // bytes (the BASIC runtime's LOF)
    int32_t anzahlSaetze() const;  // records begun, the last one possibly short

    // Record n (from 1), always satzlaenge bytes.
    QByteArray lesen(int32_t satz) const;
    // Writes record n; shorter data are filled with zeros, longer data are an error.
    void schreiben(int32_t satz, const QByteArray& daten);

    // The lock over the whole file: sperren waits for it, versuchenZuSperren does not.
    void sperren();
    bool versuchenZuSperren();
    void entsperren();
    bool istGesperrt() const { return m_gesperrt; }

    // Locks of single records, held through this handle for as long as the caller likes: the
    // operating system drops them when the handle is closed or the process ends, also on a file
    // server. They exclude each other and the lock of the whole file, so a file whose records are
    // held this way is never locked as a whole. satzVersuchenZuSperren does not wait;
    // satzFremdGesperrt tells whether another handle or process holds record n (this handle's own
    // locks do not count).
    bool satzVersuchenZuSperren(int32_t satz);
    void satzEntsperren(int32_t satz);
    bool satzFremdGesperrt(int32_t satz) const;

    // Reads record n, lets the function change it and writes it back, all under the lock (held
    // only for this cycle unless the caller holds it already). Opens and closes the file itself
    // when it is not open.
    void aendern(int32_t satz, const std::function<void(QByteArray&)>& aenderung);

private:
    void pruefeOffen() const;
    int64_t versatz(int32_t satz) const;

    QString m_pfad;
    int m_satzlaenge;
    int m_fd = -1;
    bool m_gesperrt = false;
};

// Holds the lock of an open record file for a block.
class Satzsperre {
public:
    explicit Satzsperre(Satzdatei& datei);
    ~Satzsperre();
    Satzsperre(const Satzsperre&) = delete;
    Satzsperre& operator=(const Satzsperre&) = delete;

private:
    Satzdatei& m_datei;
    bool m_eigene;
};

// Fields inside a record buffer: little-endian integers and doubles, and fixed-width texts in the
// Windows code page (one byte per character, padded with blanks, cut at the width; characters the
// code page lacks become "?"). An offset outside the buffer throws vb::UngueltigerAufruf.
namespace Satzfeld {
int16_t Int16Lesen(const QByteArray& satz, int versatz);
void Int16Schreiben(QByteArray& satz, int versatz, int16_t wert);
int32_t Int32Lesen(const QByteArray& satz, int versatz);
void Int32Schreiben(QByteArray& satz, int versatz, int32_t wert);
double DoubleLesen(const QByteArray& satz, int versatz);
void DoubleSchreiben(QByteArray& satz, int versatz, double wert);
// The whole field as stored, blanks included.
QString TextLesen(const QByteArray& satz, int versatz, int breite);
void TextSchreiben(QByteArray& satz, int versatz, int breite, const QString& text);
} // namespace Satzfeld
