#pragma once
// What a window's input controls hold, to tell whether the clerk changed anything since the window
// loaded or saved its record: each input field's text as the field reads it (a text it does not
// take, as it stands), each check box's and option's state, each list box's choice, each note,
// each grid's cells. Controls the window names as its own pick lists are left out.
#include <QList>
#include <QMap>
#include <QString>

#include <initializer_list>

class QWidget;

class Eingabestand {
public:
    static Eingabestand Aufnehmen(const QWidget* fenster, std::initializer_list<const QWidget*> ohne = {});
    // The controls inside each of `bereiche` (parts of one window), but those inside `ohne`.
    static Eingabestand Aufnehmen(const QList<const QWidget*>& bereiche, const QList<const QWidget*>& ohne);
    bool operator==(const Eingabestand& anderer) const { return m_werte == anderer.m_werte; }
    bool operator!=(const Eingabestand& anderer) const { return !(*this == anderer); }

private:
    QMap<const QWidget*, QString> m_werte;
};
