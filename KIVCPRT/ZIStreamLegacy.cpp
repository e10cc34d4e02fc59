// The earlier form of the stream interfaces, with 14 operations after the destructor, kept
// exported for binary compatibility. No module of this system imports it: each compiles the
// current form from ZIStream.h.
#include <cstdint>

#define KIV_EXPORT __declspec(dllexport)

class KIV_EXPORT ZIStream {
public:
    virtual uint32_t GetPosition() = 0;
    virtual bool SetPosition(uint32_t position) = 0;
    virtual bool Seek(int32_t offset, int origin) = 0;
    virtual ~ZIStream() = 0;

protected:
    ZIStream();
    ZIStream(const ZIStream&);

public:
    ZIStream& operator=(const ZIStream&);
};

class KIV_EXPORT ZIInputStream : public ZIStream {
public:
    ZIInputStream();
    ZIInputStream(const ZIInputStream&);
    ZIInputStream& operator=(const ZIInputStream&);
    ~ZIInputStream() override;
    virtual ZIInputStream& Read(void* buffer, uint32_t count) = 0;
    virtual ZIInputStream& Read4(float* value) = 0;
    virtual ZIInputStream& Read8(double* value) = 0;
    virtual ZIInputStream& Read8(int64_t* value) = 0;
    virtual ZIInputStream& Read4(int32_t* value) = 0;
    virtual ZIInputStream& Read4(uint32_t* value) = 0;
    virtual ZIInputStream& Read4(long* value) = 0;
    virtual ZIInputStream& Read4(unsigned long* value) = 0;
    virtual ZIInputStream& Read4(char32_t* value) = 0;
    virtual ZIInputStream& Read2(int16_t* value) = 0;
    virtual ZIInputStream& Read2(uint16_t* value) = 0;
    virtual ZIInputStream& Read1(char* value) = 0;
    virtual ZIInputStream& Read1(int8_t* value) = 0;
    virtual ZIInputStream& Read1(uint8_t* value) = 0;
};

class KIV_EXPORT ZIOutputStream : public ZIStream {
public:
    ZIOutputStream();
    ZIOutputStream(const ZIOutputStream&);
    ZIOutputStream& operator=(const ZIOutputStream&);
    ~ZIOutputStream() override;
    virtual ZIOutputStream& Write(const void* buffer, uint32_t count) = 0;
    virtual ZIOutputStream& Write4(float value) = 0;
    virtual ZIOutputStream& Write8(double value) = 0;
    virtual ZIOutputStream& Write8(int64_t value) = 0;
    virtual ZIOutputStream& Write4(int32_t value) = 0;
    virtual ZIOutputStream& Write4(uint32_t value) = 0;
    virtual ZIOutputStream& Write4(long value) = 0;
    virtual ZIOutputStream& Write4(unsigned long value) = 0;
    virtual ZIOutputStream& Write4(char32_t value) = 0;
    virtual ZIOutputStream& Write2(int16_t value) = 0;
    virtual ZIOutputStream& Write2(uint16_t value) = 0;
    virtual ZIOutputStream& Write1(char value) = 0;
    virtual ZIOutputStream& Write1(int8_t value) = 0;
    virtual ZIOutputStream& Write1(uint8_t value) = 0;
};

ZIStream::ZIStream() = default;
ZIStream::ZIStream(const ZIStream&) = default;
ZIStream::~ZIStream() = default;
ZIStream& ZIStream::operator=(const ZIStream&) { return *this; }

ZIInputStream::ZIInputStream() = default;
ZIInputStream::ZIInputStream(const ZIInputStream&) = default;
ZIInputStream& ZIInputStream::operator=(const ZIInputStream&) { return *this; }
ZIInputStream::~ZIInputStream() = default;

ZIOutputStream::ZIOutputStream() = default;
ZIOutputStream::ZIOutputStream(const ZIOutputStream&) = default;
ZIOutputStream& ZIOutputStream::operator=(const ZIOutputStream&) { return *this; }
ZIOutputStream::~ZIOutputStream() = default;
