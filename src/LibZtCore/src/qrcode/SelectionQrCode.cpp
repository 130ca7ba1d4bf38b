#include "qrcode/SelectionQrCode.h"

#include <QUuid>

void SelectionQrCode::generate() { setData(QUuid::createUuid().toString(QUuid::WithoutBraces)); }
