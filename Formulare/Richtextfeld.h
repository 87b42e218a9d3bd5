#pragma once
// A rich-text box of a window (a note, a letter): a QTextEdit whose clipboard is the program's,
// the selection as RTF ("text/rtf") beside its plain text, and whose paste takes the RTF when there
// is one, else the plain text (basRichtext::MimeDatenEinfuegen). So the keys Ctrl+X, Ctrl+C and
// Ctrl+V, the context menu and the toolbar's buttons all carry the same formatting.
#include <QTextEdit>

class Richtextfeld : public QTextEdit {
    Q_OBJECT
public:
    explicit Richtextfeld(QWidget* eltern = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;
};
