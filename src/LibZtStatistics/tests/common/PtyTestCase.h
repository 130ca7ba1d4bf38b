#pragma once

#include "PtyPair.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// Test case over a pseudo-terminal pair made afresh for every test function, with one temporary folder
// holding the test paths. Skipped whole when socat is missing.
class PtyTestCase : public QObject
{
    Q_OBJECT

protected:
    explicit PtyTestCase(char const *skipReason)
        : m_skipReason(skipReason)
    {
    }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    QTemporaryDir m_dir;
    std::unique_ptr<PtyPair> m_pty;

private:
    char const *const m_skipReason;
};
