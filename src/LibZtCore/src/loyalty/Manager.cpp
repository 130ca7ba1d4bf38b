#include "loyalty/Manager.h"

namespace core {
namespace loyalty {

Manager::Manager(QObject *parent)
    : QObject(parent)
{
}

Manager::~Manager() = default;

// The loyalty QR codes follow the selection once they exist.
void Manager::handleSelectionStateChanged(UserSelectionManager::CurrentState) { }

} // namespace loyalty
} // namespace core
