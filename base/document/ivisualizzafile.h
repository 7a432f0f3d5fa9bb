// IVisualizzaFile: shows a file just written (an export whose options ask
// for it) in the desktop's program for its kind. The desktop is reached
// through the windows, which the user interface installs at start-up: they
// hand the file over without waiting and tell the person where the file is
// when no program takes it, whenever that shows. A run without windows
// shows nothing.
#pragma once

#include <QString>

class IVisualizzaFile
{
public:
    // True when the file was handed to the desktop (a failure that shows
    // later is told by the windows).
    using Visualizzatore = bool (*)(const QString &fileName);

    static void SetVisualizzatore(Visualizzatore viewer) { s_visualizzatore = viewer; }
    static bool Visualizza(const QString &fileName) { return s_visualizzatore && s_visualizzatore(fileName); }

private:
    static inline Visualizzatore s_visualizzatore = nullptr;
};
