/*
 * Checks the folder and socat once before init() starts a first pair, and cleanup() destroys each
 * pair after its test.
 */
#include "PtyTestCase.h"

#include "LogNode.h"
#include "LogTestHelpers.h"

#include <QTest>

void PtyTestCase::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
    if (!PtyPair::socatAvailable())
        QSKIP(m_skipReason);
}

void PtyTestCase::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
}

void PtyTestCase::cleanup() { m_pty.reset(); }
