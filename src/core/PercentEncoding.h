#pragma once
// The one byte rule shared by the ByteString and the C-string percent encoders.

inline bool IsPercentEncodingSafe(unsigned char byte)
{
	return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Writes the encoding of one byte (one or three characters) at out; returns the end.
inline char *PercentEncodeByte(unsigned char byte, char *out)
{
	static constexpr char hex[] = "0123456789ABCDEF";
	if (IsPercentEncodingSafe(byte))
	{
		*out++ = char(byte);
		return out;
	}
	*out++ = '%';
	*out++ = hex[byte >> 4];
	*out++ = hex[byte & 0xF];
	return out;
}
