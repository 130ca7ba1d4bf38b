#include "physicalbuttons/PhysicalButtons.h"

#include "physicalbuttons/AbstractPhysicalButtonsReader.h"

PhysicalButtons *PhysicalButtons::s_instance = nullptr;

PhysicalButtons::PhysicalButtons(AbstractPhysicalButtonsReader *reader)
    : QObject(nullptr)
    , m_pReader(reader)
{
    qRegisterMetaType<PhysicalButtonId>("PhysicalButtonId");
    if (!m_pReader)
        return;
    m_pReader->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_pReader, &AbstractPhysicalButtonsReader::startReading);
    connect(m_pReader, &AbstractPhysicalButtonsReader::buttonPressed, this, &PhysicalButtons::buttonPressed,
        Qt::QueuedConnection);
    connect(m_pReader, &AbstractPhysicalButtonsReader::buttonReleased, this, &PhysicalButtons::buttonReleased,
        Qt::QueuedConnection);
    m_thread.start(QThread::InheritPriority);
}

PhysicalButtons::~PhysicalButtons()
{
    // The reader lives on the thread: stop the thread first, then the reader goes.
    m_thread.quit();
    m_thread.wait();
    delete m_pReader;
    if (s_instance == this)
        s_instance = nullptr;
}

PhysicalButtons *PhysicalButtons::instance()
{
    if (!s_instance)
        s_instance = new PhysicalButtons();
    return s_instance;
}
