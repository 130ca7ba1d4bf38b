#include "statistics/StatisticsInterface.h"

// The statistics tables are written by the statistics hub; until it exists the events are not recorded.
void StatisticsInterface::onTelemetryEvent(QString const &, bool, QString const &, QString const &) { }

void StatisticsInterface::onInfusionTimeEvent(int, int) { }

void StatisticsInterface::onPaymentEvent(Payment::PaymentEvent) { }

void StatisticsInterface::onVendEvent(Payment::VendEvent) { }
