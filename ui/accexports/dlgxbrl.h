// The settings of the XBRL export: one page captioned "Xbrl" with the
// taxonomy schema file (typed or chosen), the prefix and namespace of its
// elements, and the entity the instance reports on. OK is refused while the
// prefix is no XML name or the schema file is not given.
#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class XbrlDocumentParam;

class DlgXbrl : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgXbrl(XbrlDocumentParam &param, QWidget *parent = nullptr);

    QTabWidget *tabWidget = nullptr;
    QWidget *pageXbrl = nullptr;
    QLineEdit *schemaPathLineEdit = nullptr;
    QPushButton *schemaPathButton = nullptr;
    QLineEdit *prefixLineEdit = nullptr;
    QLineEdit *namespaceLineEdit = nullptr;
    QLineEdit *entityIdentifierLineEdit = nullptr;
    QLineEdit *entitySchemeLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDialog();
    // The fields into the record; false (record untouched) when the entries
    // cannot make an instance.
    bool LeggiDatiDialog();
    void accept() override;

protected:
    // The file dialog of the schema; tests replace it.
    virtual QString ChiediSchema(const QString &current);

private:
    void aggiornaOk();

    XbrlDocumentParam &m_param;
};
