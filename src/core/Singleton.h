#pragma once
// One process-wide instance of T, made on first use by whichever thread comes first
// (a function-local static: its initialisation is thread-safe) and kept until exit.
// T derives from Singleton<T> and lets it reach its constructor.
template<class T>
class Singleton
{
public:
	static T &Ref()
	{
		static T instance;
		return instance;
	}

	Singleton(const Singleton &) = delete;
	Singleton &operator=(const Singleton &) = delete;

protected:
	Singleton() = default;
	virtual ~Singleton() = default;
};
