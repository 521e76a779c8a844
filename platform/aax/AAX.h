// Basic types and constants of our AAX layer: result codes, four-character
// codes, property identifiers, stem formats and field kinds that a plug-in's
// description and an AAX host exchange.
#pragma once

#include <cstdint>

typedef int32_t AAX_Result;
typedef uint32_t AAX_CTypeID;
typedef uint32_t AAX_CFieldIndex;
typedef uint32_t AAX_CPropertyValue;

#define AAX_FOURCC(a, b, c, d)                                                                   \
  ((AAX_CTypeID)((((uint32_t)(uint8_t)(a)) << 24) | (((uint32_t)(uint8_t)(b)) << 16) |       \
                 (((uint32_t)(uint8_t)(c)) << 8) | ((uint32_t)(uint8_t)(d))))

enum AAX_EResult : AAX_Result {
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_NULL_ARGUMENT = -20011,
  // Our own: answers of the component glue and the class factory.
  AAX_ERROR_NO_COMPONENT = -20101,
  AAX_ERROR_UNKNOWN_INTERFACE = -20102,
  AAX_ERROR_OBJECTS_ALIVE = -20103,
};

enum AAX_EProperty : uint32_t {
  AAX_eProperty_ManufacturerID = 11,
  AAX_eProperty_ProductID = 12,
  AAX_eProperty_PlugInID_Native = 13,
  AAX_eProperty_PlugInID_AudioSuite = 14,
  AAX_eProperty_InputStemFormat = 51,
  AAX_eProperty_OutputStemFormat = 52,
  AAX_eProperty_CanBypass = 60,
  AAX_eProperty_UsesClientGUI = 151,
};

enum AAX_EStemFormat : uint32_t {
  AAX_eStemFormat_Mono = 1,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_None = 0xFF9C0000,
};

// Channels of a stem format: the low 16 bits.
inline int AAX_StemChannelCount(uint32_t stem) { return stem == AAX_eStemFormat_None ? 0 : (int)(stem & 0xFFFF); }

enum AAX_EMidiNodeType : uint32_t {
  AAX_eMidiNodeType_LocalInput = 0,
  AAX_eMidiNodeType_Transport = 3,
};

enum AAX_EResourceType : uint32_t { AAX_eResourceType_PageTable = 1 };

enum AAX_EProcPtrID : uint32_t {
  AAX_eProcPtrID_Create_EffectParameters = 0,
  AAX_eProcPtrID_Create_EffectGUI = 1,
};

// What a component declares at a field index; the host builds each
// instance's processing context from these, one pointer-sized slot per field.
enum class AAX_EFieldKind : uint32_t {
  kAudioInput,
  kAudioOutput,
  kBufferLength,
  kSampleRate,
  kClock,
  kMidiNode,
  kPrivateData,
};

// View container types; a Windows window handle is the only one an editor opens in.
enum AAX_EViewContainerType : int32_t {
  AAX_eViewContainer_Type_NULL = 0,
  AAX_eViewContainer_Type_NSView = 1,
  AAX_eViewContainer_Type_UIView = 2,
  AAX_eViewContainer_Type_HWND = 3,
};

class AAX_IEffectParameters;
class AAX_IEffectGUI;
typedef AAX_IEffectParameters* (*AAX_CreateEffectParametersProc)();
typedef AAX_IEffectGUI* (*AAX_CreateEffectGUIProc)();
// The native processing procedure: a batch of instance contexts, [first, end).
typedef void (*AAX_CProcessProc)(void* const inInstancesBegin[], const void* inInstancesEnd);
