#include "TestConsoleResource.h"

#include "testconsole/Connector.h"
#include "testconsole/TestConsoleApi.h"

namespace testconsole {
namespace resources {
namespace products {

TestConsoleResource::TestConsoleResource(testconsole::Connector &connector)
    : QObject(nullptr)
{
    TestConsoleApi &api = connector.api();
    connect(this, &TestConsoleResource::notifyString, &api, &TestConsoleApi::notifyString);
    connect(this, &TestConsoleResource::notifyResult, &api, &TestConsoleApi::notifyResult);
}

} // namespace products
} // namespace resources
} // namespace testconsole
