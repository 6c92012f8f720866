#pragma once
// Fix-ups that both save readers apply to particles of older saves; each reader decides
// by its own version rules when a fix-up applies.
struct ParticleRecord;

// WATR, PLUT, SLTW and URAN saved with tmp 0 get the tmp a new particle starts with.
void GiveStartingTmp(ParticleRecord &p);
// DUST that burned, and BOMB that had gone off, become embers (EMBR).
void MakeEmberFromDust(ParticleRecord &p);
void MakeEmberFromBomb(ParticleRecord &p);
// A firework becomes an ember (tmp 1) coloured from the firework table entry its tmp
// picks: byte index int(ClampFloat(ClampFloat(tmp - 4, 0, 200) * 3, 0, 597)).
void MakeEmberFromFirework(ParticleRecord &p);
// FILT: an old mode above 3 becomes 6; the old ctype meant nothing.
void ConvertOldFilter(ParticleRecord &p);
// QRTZ and PQRT: tmp2 = tmp, tmp = ctype, ctype 0.
void MoveOldQuartzFields(ParticleRecord &p);
// CONV: a conversion element kept in tmp moves into bits 8 and up of ctype.
void MoveOldConveyorTmp(ParticleRecord &p);
// PIPE and PPIP: the old direction in ctype moves into tmp; ctype keeps tmp's low byte.
void MoveOldPipeDirection(ParticleRecord &p);
