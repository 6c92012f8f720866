#pragma once
// The self-update's installer.
namespace Updater
{
// Finishes an update that the previous run installed. On this platform the new
// executable is complete once it is in place, so there is nothing left to do: 0.
int CompletePending();
}
