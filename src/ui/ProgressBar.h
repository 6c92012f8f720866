#pragma once
// A framed bar filled to a percentage, or showing a moving block while the progress is
// unknown (-1), with a status text in the middle.
#include "ui/Component.h"

namespace ui
{
class ProgressBar : public Component
{
public:
	int Progress;            // 0 ... 100, or -1
	float SweepPosition = 0; // 0 ... 100
	String Status;

	ProgressBar(XY position, XY size, int progress, String status);

	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;

	// Values above 100 become 100; there is no lower limit.
	virtual void SetProgress(int progress);
	virtual int GetProgress();
	virtual void SetStatus(String status);
	virtual String GetStatus();
};
}
