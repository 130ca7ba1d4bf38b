#pragma once

#include <QString>

// Makes, with the openssl command, in the folder: ca.pem (a throwaway CA), server.pem/.key (for localhost and
// 127.0.0.1, signed by it), other.pem/.key (signed by it, for another host), rogue.pem/.key (self-signed).
bool makeTestCertificates(const QString &folder);
