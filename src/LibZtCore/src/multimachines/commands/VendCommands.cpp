/*
 * Ties each vend and selection record to its CanZt frame id: a constructor hands the id to
 * MultiMachineCommand, and the record's own fields keep the defaults from their declarations. The
 * failure record does more, since it is built through the success record and then changes the
 * status.
 */
#include "multimachines/commands/VendCommands.h"

#include "canbus/CanZt.h"

namespace MultiMachines {
namespace Commands {

VendRequest::VendRequest()
    : MultiMachineCommand(CanZt::BANK_VEND_REQUEST)
{
}

VendDenied::VendDenied()
    : MultiMachineCommand(CanZt::BANK_VEND_DENIED)
{
}

VendApproved::VendApproved()
    : MultiMachineCommand(CanZt::BANK_VEND_APPROVED)
{
}

VendSuccess::VendSuccess()
    : VendSuccess(CanZt::BANK_VEND_SUCCESS)
{
}

VendSuccess::VendSuccess(int command)
    : MultiMachineCommand(command)
{
}

VendFailure::VendFailure()
    : VendSuccess(CanZt::BANK_VEND_FAILURE)
{
    // Has to run in the body: by then the base part has set m_status to SelectionStatusSucceeded,
    // and that member is private to VendSuccess.
    setStatus(SelectionStatusFailed);
}

SelectionState::SelectionState()
    : MultiMachineCommand(CanZt::BANK_SELECTION_STATE)
{
}

ErogateSelectionDirect::ErogateSelectionDirect()
    : MultiMachineCommand(CanZt::BANK_EROGATE_SELECTION_DIRECT)
{
}

UploadSelectionsStatusRequest::UploadSelectionsStatusRequest()
    : MultiMachineCommand(CanZt::BANK_UPLOAD_SELECTIONS_STATUS_REQUEST)
{
}

UploadSelectionsStatusReply::UploadSelectionsStatusReply()
    : MultiMachineCommand(CanZt::BANK_UPLOAD_SELECTIONS_STATUS)
{
}

CheckSelectionForSuperMasterBank::CheckSelectionForSuperMasterBank()
    : MultiMachineCommand(CanZt::BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK)
{
}

} // namespace Commands
} // namespace MultiMachines
