#include "configuration/email/EmailSettings.h"
