#pragma once
// A rich text set for print: the document laid out once at a width in millimetres (fonts mapped
// through the font table, at a fixed print resolution), then measured and cut into pieces by
// lines: which characters fit into a height, how tall a range is, and the drawing operation of a
// piece at a place on a page. The operations share the laid-out document, so a text printed line
// by line over many pages is held once.
#include "platform/Druckflaeche.h"

#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace druck {

class RichTextSatz {
public:
    // From RTF (or plain text) or from a document (copied), set at the width.
    RichTextSatz(const QString& rtfOderText, double breiteMm);
    RichTextSatz(const QTextDocument& quelle, double breiteMm);

    struct Zeile {
        int von = 0, bis = 0;     // characters [von, bis) of the document
        double oben = 0, unten = 0;  // millimetres from the top of the text
        Qt::Alignment ausrichtung = Qt::AlignLeft;
    };

    struct Stueck {
        int von = 0;       // first character
        int bis = 0;       // first character that did not fit (zeichenanzahl(): everything fitted)
        double oben = 0, unten = 0;  // millimetres from the top of the text
        double hoehe() const { return unten - oben; }
        bool leer() const { return bis <= von; }
    };

    int zeichenanzahl() const;
    QString klartext() const;
    const std::vector<Zeile>& zeilen() const { return m_zeilen; }
    int zeileVon(int zeichen) const;  // index of the line holding the character (-1: none)
    double breite() const { return m_breiteMm; }

    // The height of all lines from the one holding von up to the one holding bis - 1 (bis -1: end).
    double hoehe(int von = 0, int bis = -1) const;
    // The whole lines from the one holding von that fit into the height; at least nothing.
    Stueck passend(int von, double hoeheMm) const;
    // The lines from the one holding von to the one holding bis - 1.
    Stueck bereich(int von, int bis) const;

    // The operation drawing the piece with its top left corner at the point (sheet millimetres).
    Operation operation(const Stueck& stueck, const QPointF& obenLinks) const;

    std::shared_ptr<const QTextDocument> dokument() const { return m_dok; }

private:
    void setzen(double breiteMm);

    std::shared_ptr<QTextDocument> m_dok;
    std::vector<Zeile> m_zeilen;
    double m_breiteMm = 0;
};

} // namespace druck
