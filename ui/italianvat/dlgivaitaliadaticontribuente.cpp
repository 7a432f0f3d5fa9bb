/*
 * Builds two tabbed dialogs whose pages are constructed on one and the same DatiContribuente
 * reference, so the caller's record must outlive the dialog. The first adds a fixed pair of pages,
 * while the second looks at the kind of accounting before adding the personal-data ones. The pages
 * are created with the dialog as their Qt parent.
 */
#include "ui/italianvat/dlgivaitaliadaticontribuente.h"

#include "ui/italianvat/tabivaitaliadatianagrafici.h"
#include "ui/italianvat/tabivaitaliadatiivacontribuente.h"
#include "ui/italianvat/tabivaitaliaopzionispesometroinviotelematico.h"
#include "zelapp/doppiaba/contdoppia.h"

DlgIvaItaliaDatiContribuente::DlgIvaItaliaDatiContribuente(ContDoppia *conta, DatiContribuente &dati,
                                                           QWidget *parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle());
    tabAnagrafici = new TabIvaItaliaDatiAnagraficiContribuente(conta, dati, this);
    addTab(tabAnagrafici);
    tabIva = new TabIvaItaliaDatiIvaContribuente(conta, dati, this);
    addTab(tabIva);
}

QString DlgIvaItaliaDatiContribuente::GetDlgTitle() const { return QStringLiteral("Dati contribuente"); }

DlgIvaItaliaSpesometroInvioTelematico::DlgIvaItaliaSpesometroInvioTelematico(ContBase *conta, DatiContribuente &dati,
                                                                             QWidget *parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle());
    tabOpzioni = new TabIvaItaliaOpzioniSpesometroInvioTelematico(dati, this);
    addTab(tabOpzioni);
    // When this gives null, tabAnagrafici and tabSoggettoTenuto keep their null defaults, so code
    // that uses these public pointers must test them first.
    auto *doppia = ContDoppia::GetContDoppia(conta);
    if (doppia) {
        tabAnagrafici = new TabIvaItaliaDatiAnagraficiContribuente(doppia, dati, this);
        addTab(tabAnagrafici);
        tabSoggettoTenuto = new TabIvaItaliaDatiAnagraficiSoggettoTenuto(doppia, dati, this);
        addTab(tabSoggettoTenuto);
    }
}

QString DlgIvaItaliaSpesometroInvioTelematico::GetDlgTitle() const { return QStringLiteral("Compilazione spesometro"); }
