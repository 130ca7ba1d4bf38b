#include "AbstractAuditProtocol.h"
