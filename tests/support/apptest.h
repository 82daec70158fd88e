#pragma once
// What a test of the whole program holds around each test function: a
// watchdog that gives up a modal dialog left open, the data file's fixture,
// and the main window once a test has started the program. A test class
// derives from it beside QObject and calls setUpProgram() in init() and
// tearDownProgram() in cleanup().

#include "app/PavelinView.h"
#include "app/pv_startup.h"
#include "gui/pv_msgbox.h"
#include "tests/support/guitest.h"
#include "tests/support/modelfixture.h"

#include <memory>

class CProgramTest
{
protected:
    void setUpProgram()
    {
        m_watchdog = std::make_unique<GuiTest::ModalWatchdog>();
        m_data = std::make_unique<ModelFixture>();
        qputenv("QPEDIR", PAVELIN_TEST_QPEDIR);
    }
    void tearDownProgram()
    {
        // A test that failed early may leave a box to show: no real one.
        CMessageBoxRecorder quiet;
        if (m_window) {
            StopPavelin();
            m_window.reset();
        }
        m_data.reset();
        m_watchdog.reset();
    }

    std::unique_ptr<ModelFixture> m_data;
    std::unique_ptr<CPavelinWindow> m_window;
    std::unique_ptr<GuiTest::ModalWatchdog> m_watchdog;
};
