#pragma once
// The main window of a headless run of the user-interface suites, built
// and shown as the desktop program builds it (the window seams installed,
// the main window made through its factory), so that the suites find the
// window they drive. While it exists the message manager is in test mode:
// no notice or question waits for an answer nobody can give (the main
// window's own notices when it closes included). Used by the self-test
// runner (zelmar-selftest --ui) and the bench of the large-book suite; the
// program services (ToolMgr) must be running.

class IMainWindow;

class FinestraTest
{
public:
    FinestraTest();
    ~FinestraTest();
    FinestraTest(const FinestraTest &) = delete;
    FinestraTest &operator=(const FinestraTest &) = delete;

    // Null when the main window could not be built.
    IMainWindow *MainWindow() const { return m_window; }

private:
    IMainWindow *m_window = nullptr;
};
