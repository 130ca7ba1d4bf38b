#include "kio/payment/RemoteSelectorMdb.h"

namespace kio {
namespace payment {

RemoteSelectorMdb::~RemoteSelectorMdb() = default;

} // namespace payment
} // namespace kio
