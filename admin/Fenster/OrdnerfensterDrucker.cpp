// The folder window's page "&Drucker": the printer, paper size and bin of this station and the
// vertical lines of list prints. The lists are filled when the page is chosen; nothing is kept
// until "&Speichern", which closes the window.
#include "admin/Druckereinstellung.h"
#include "admin/Fenster/frmOrdner.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Druckflaeche.h"
#include "print/basDrucker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

void frmOrdner::druckerVerbinden()
{
    connect(m_comDrucker, &QComboBox::currentIndexChanged, this, [this] { druckerGewaehlt(); });
    connect(m_cmdDruckerSpeichern, &QPushButton::clicked, this, &frmOrdner::druckerSpeichern);
}

void frmOrdner::druckerlisteFuellen()
{
    const QSignalBlocker still(m_comDrucker);
    m_comDrucker->clear();
    const QStringList liste = Druckereinstellung::Druckerliste();
    const QStringList alle = druck::Druckgeraete::Namen();
    for (const QString& name : liste)
        m_comDrucker->addItem(name, alle.indexOf(name));
    m_comDrucker->setCurrentIndex(Druckereinstellung::Vorauswahl(liste, gDruckername, druck::Druckgeraete::Standard()));
    if (gOhneSenkrechteStriche != 0)
        m_chkStriche->setChecked(true);
    druckerGewaehlt();
}

void frmOrdner::druckerGewaehlt()
{
    if (m_comDrucker->currentIndex() < 0)
        return;
    basDrucker::SchaechteUndFormateFuellen(m_comDrucker->currentText(), m_comPapierzufuhr, m_comPapiergroesse);
    // The saved codes win over the printer's current ones where the printer offers them.
    if (const int i = m_comPapiergroesse->findData(int(gDruckPapiergroesse)); i >= 0)
        m_comPapiergroesse->setCurrentIndex(i);
    if (const int i = m_comPapierzufuhr->findData(int(gDruckPapierzufuhr)); i >= 0)
        m_comPapierzufuhr->setCurrentIndex(i);
}

void frmOrdner::druckerSpeichern()
{
    // The page is hidden from a user without the right to assign printers; the save asks again.
    if (rechtGesperrt(8))
        return;
    Druckereinstellung::Wahl wahl;
    if (m_comDrucker->currentIndex() >= 0)
        wahl.drucker = m_comDrucker->currentText();
    if (m_comPapiergroesse->currentIndex() >= 0)
        wahl.papiergroesse = m_comPapiergroesse->currentData().toInt();
    if (m_comPapierzufuhr->currentIndex() >= 0)
        wahl.papierzufuhr = m_comPapierzufuhr->currentData().toInt();
    wahl.ohneStriche = m_chkStriche->isChecked();
    Druckereinstellung::Speichern(wahl);
    close();
}
