// The maker of the accounting report of an accounting type (see
// accountingreport.h).
#pragma once

class AccountingReport;
class ContBase;
class ProspettoParam;

// The maker of the accounting report of an accounting type. The types stand
// above this module: each one that has a report derives from this interface
// beside ContBase, and the archive and the scripts reach the report through
// Crea without knowing the type.
class ICreaAccountingReport
{
public:
    virtual ~ICreaAccountingReport() = default;
    // A new accounting report of this accounting's type with the
    // parameters; the caller owns it.
    virtual AccountingReport *CreaAccountingReport(const ProspettoParam &param) = 0;
    // The report of conta's type (the caller owns it), or null for a type
    // that has none or without an accounting.
    static AccountingReport *Crea(ContBase *conta, const ProspettoParam &param);
};
