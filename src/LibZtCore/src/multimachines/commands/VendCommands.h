/*
 * Holds the contents of the vend and selection frames as plain values, while the base class
 * receives the frame id at construction. A request names a selection, a denial or approval answers
 * it with a price, and a success or failure reports the outcome. Numbers and prices read -1 until
 * they are set. The setters store what they are given without a range check.
 */
#pragma once

#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

// Records of the vend and selection frames.

namespace MultiMachines {
namespace Commands {

// Id 1: a slave asks the master to approve a vend.
class ZTCORE_EXPORT VendRequest : public MultiMachineCommand
{
public:
    VendRequest();

    int selectionNumber() const { return m_selectionNumber; }
    void setSelectionNumber(int selectionNumber) { m_selectionNumber = selectionNumber; }

private:
    // Stays -1 until setSelectionNumber() is called, so a request built and sent without that call
    // names no real selection.
    int m_selectionNumber = -1;
};

// Id 2.
class ZTCORE_EXPORT VendDenied : public MultiMachineCommand
{
public:
    VendDenied();

    int selectionNumber() const { return m_selectionNumber; }
    void setSelectionNumber(int selectionNumber) { m_selectionNumber = selectionNumber; }
    int price() const { return m_price; }
    void setPrice(int price) { m_price = price; }

private:
    int m_selectionNumber = -1;
    // Starting at -1 keeps a price that was not set apart from a price of 0.
    int m_price = -1;
};

// Id 3.
class ZTCORE_EXPORT VendApproved : public MultiMachineCommand
{
public:
    VendApproved();

    int selectionNumber() const { return m_selectionNumber; }
    void setSelectionNumber(int selectionNumber) { m_selectionNumber = selectionNumber; }
    int price() const { return m_price; }
    void setPrice(int price) { m_price = price; }

private:
    int m_selectionNumber = -1;
    // VendRequest has no price to copy from, so whoever builds the approval has to set this as
    // well as the selection number.
    int m_price = -1;
};

// Id 4: the outcome of a vend; VendFailure is the same record with id 5.
class ZTCORE_EXPORT VendSuccess : public MultiMachineCommand
{
public:
    VendSuccess();
    // For VendFailure: the given id with the same defaults.
    explicit VendSuccess(int command);

    int selectionNumber() const { return m_selectionNumber; }
    void setSelectionNumber(int selectionNumber) { m_selectionNumber = selectionNumber; }
    int price() const { return m_price; }
    void setPrice(int price) { m_price = price; }
    SelectionStatus status() const { return m_status; }
    // Changes the status alone and leaves the command id given at construction, so the two have to
    // be kept in step by the caller.
    void setStatus(SelectionStatus status) { m_status = status; }

private:
    int m_selectionNumber = -1;
    int m_price = -1;
    // Fits the success id. VendSuccess(int) with the failure id would still start with this value,
    // which is why VendFailure sets the status itself.
    SelectionStatus m_status = SelectionStatusSucceeded;
};

// Id 5, status SelectionStatusFailed.
class ZTCORE_EXPORT VendFailure : public VendSuccess
{
public:
    // A failure can be passed wherever a VendSuccess reference or pointer is taken, so such code
    // has to look at status() before it counts the vend as done.
    VendFailure();
};

// Id 9.
class ZTCORE_EXPORT SelectionState : public MultiMachineCommand
{
public:
    SelectionState();

    int selectionNumber() const { return m_selectionNumber; }
    void setSelectionNumber(int selectionNumber) { m_selectionNumber = selectionNumber; }
    SelectionDispensingState state() const { return m_state; }
    void setState(SelectionDispensingState state) { m_state = state; }

private:
    int m_selectionNumber = -1;
    // A record whose state was not set reports a fault, so a forgotten setState() does not pass
    // for a working selection.
    SelectionDispensingState m_state = DispensingFault;
};

// Id 53.
class ZTCORE_EXPORT ErogateSelectionDirect : public MultiMachineCommand
{
public:
    ErogateSelectionDirect();

    int selection() const { return m_selection; }
    void setSelection(int selection) { m_selection = selection; }

private:
    int m_selection = -1;
};

// Id 54.
class ZTCORE_EXPORT UploadSelectionsStatusRequest : public MultiMachineCommand
{
public:
    // Adds no selection field to the base, unlike VendRequest and
    // CheckSelectionForSuperMasterBank.
    UploadSelectionsStatusRequest();
};

// Id 55; the statuses travel in the message and are read there.
class ZTCORE_EXPORT UploadSelectionsStatusReply : public MultiMachineCommand
{
public:
    UploadSelectionsStatusReply();
};

// Id 56.
class ZTCORE_EXPORT CheckSelectionForSuperMasterBank : public MultiMachineCommand
{
public:
    CheckSelectionForSuperMasterBank();

    int selection() const { return m_selection; }
    void setSelection(int selection) { m_selection = selection; }
    bool isPromotion() const { return m_isPromotion; }
    void setIsPromotion(bool isPromotion) { m_isPromotion = isPromotion; }

private:
    int m_selection = -1;
    // A sender that does not call setIsPromotion() asks for an ordinary check.
    bool m_isPromotion = false;
};

} // namespace Commands
} // namespace MultiMachines
