// An accounting window as the document windows' own module knows it: the
// accounting window (ui/accwindow/contabasewindow.h) lives above this
// module and implements it, and ContaBaseWindow::Da turns it back where its
// members are needed.
#pragma once

class ZelDataWindow;

class IFinestraConta
{
public:
    virtual ~IFinestraConta() = default;
    // The document window that the accounting window is.
    virtual ZelDataWindow *FinestraDati() = 0;
};
