#pragma once

#include <QQmlParserStatus>

// Base of QML types that need to know when their declaration is complete; classEnd() runs right after.
class ParserStatus : public QQmlParserStatus
{
public:
    virtual ~ParserStatus() = default;

    void classBegin() override { m_complete = false; }
    void componentComplete() override
    {
        m_complete = true;
        classEnd();
    }
    virtual void classEnd() { }

    bool isComplete() const { return m_complete; }

private:
    bool m_complete = false;
};
