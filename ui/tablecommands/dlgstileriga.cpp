/*
 * Shows the row styles in a list, each written in its own font, and lets the user choose one with
 * OK or a double click. The constructor fills the list and selects the style passed in; after an
 * accepted exec() the caller reads the choice with GetStile().
 */
#include "ui/tablecommands/dlgstileriga.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/data/stileriga.h"
#include "base/settings/impostazionibase.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

DlgStileRiga::DlgStileRiga(int stile, QWidget *parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgStileRiga"));
    resize(339, 367);
    setWindowTitle(QCoreApplication::translate("DlgStileRiga", "Modify style"));
    auto *layout = new QVBoxLayout(this);
    styleList = new QListWidget(this);
    styleList->setObjectName(QStringLiteral("styleList"));
    styleList->setSortingEnabled(false);
    layout->addWidget(styleList);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgStileRiga::helpRequested);
    connect(styleList, &QListWidget::itemDoubleClicked, this, &DlgStileRiga::stileDoubleClicked);

    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // Missing settings or a zoom of 0 or less fall back to 100, so the fonts get a usable size.
    const int zoom = settings && settings->zoom > 0 ? settings->zoom : 100;
    const ListaContCampo choices = StileRiga::CreaListaSceltaStili(true);
    for (int i = 0; i < choices.size(); ++i) {
        const ContCampo &choice = choices.at(i);
        QString text;
        choice.CampoDatiGet(3, text);
        const int number = int(choice.CampoDatiGetli(1));
        auto *item = new QListWidgetItem(text, styleList);
        // The style number travels with the item, because the row in the list need not equal it.
        item->setData(Qt::UserRole, number);
        item->setData(Qt::FontRole, StileRiga::GetFont(number, zoom));
        if (number == stile)
            styleList->setCurrentItem(item);
    }
}

// Returns 0 when no item is current, so the caller cannot tell that case from a style numbered 0.
int DlgStileRiga::GetStile() const
{
    const QListWidgetItem *item = styleList->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void DlgStileRiga::stileDoubleClicked(QListWidgetItem *item)
{
    if (item)
        styleList->setCurrentItem(item);
    accept();
}
