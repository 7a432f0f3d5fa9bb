// The manager of the document windows as the services see it. The windows
// live in the user interface, above every service; the main window hands
// its manager to ToolMgr::SetWinMgr, and a change of the settings has it
// redraw every document window. A batch run has none.
#pragma once

class IGestoreFinestre
{
public:
    virtual ~IGestoreFinestre() = default;
    // Draws every document window again (fonts, colours, number formats).
    virtual void RifareVisualizzazione() = 0;
};
