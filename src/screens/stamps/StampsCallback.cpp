/*
 * Passes the chosen stamp to the game; does nothing while no controller is watched.
 */
#include "screens/stamps/StampsCallback.h"
#include "game/GameController.h"
#include "screens/stamps/LocalBrowserController.h"

void StampsCallback::ControllerFinished()
{
	if (controller)
		game.StampChosen(controller->SelectedStamp(), controller->ShouldMoveToFront());
}
