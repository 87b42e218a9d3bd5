#pragma once
// A window that shows one stored record named by a key field (an employee by "DN-Nr.", a pay type
// by its number): it names that field and the key of the record it loaded. Every action that
// stores, deletes or prints the record takes the record loaded, never the text the field shows
// since, and a text put into the field (typed, pasted, cut, deleted, undone) names no other record
// until the window's own step loads it. A window derives from this beside OrvFormular.
#include <QList>
#include <QString>

class QWidget;

class Satzfenster {
public:
    virtual ~Satzfenster() = default;
    // The fields whose text names the record.
    virtual QList<QWidget*> Schluesselfelder() const = 0;
    // The loaded record's key as its field shows it when loaded; empty while none is loaded.
    virtual QString GeladenerSchluessel() const = 0;
};
