#pragma once
// HSV <-> RGB in single precision with truncation; the exact steps fix the bytes
// the colour picker and the element graphics get.

// Hue in degrees, the rest 0-255. A hue of 360 or more writes no channel (each keeps
// what the caller put in) before the grey level m is added to all three.
void ConvertHsvToRgb(int hue, int saturation, int value, int *red, int *green, int *blue);

void ConvertRgbToHsv(int red, int green, int blue, int *hue, int *saturation, int *value);
