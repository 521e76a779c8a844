// The adapter's view on the probe effect's editor, in process: what each
// host call sends the effect and answers.
#include <gtest/gtest.h>

#include <vector>

#include "AAX_IViewContainer.h"
#include "AAX_IViewHost.h"
#include "AdapterDescription.h"
#include "AdapterTestSupport.h"
#include "TarnwellVendorCodes.h"
#include "VOV2UVO_GUI.h"

namespace {

// Lends out one parameters object and counts the loans and returns, so a test can see whether the
// view balances them. A null loan is not counted.
class TestViewHost : public AAX_IViewHost {
 public:
  explicit TestViewHost(AAX_IEffectParameters* parameters) : parameters(parameters) {}
  AAX_IEffectParameters* AcquireEffectParameters() override {
    if (parameters) ++acquired;
    return parameters;
  }
  void ReleaseEffectParameters(AAX_IEffectParameters* released) override {
    // The argument hides the counter of the same name, so the counter needs this->.
    if (released == parameters) ++this->released;
  }
  AAX_IEffectParameters* parameters;
  int acquired = 0;
  int released = 0;
};

// Stands in for the host's window and keeps each size the view asks for, in order.
class TestContainer : public AAX_IViewContainer {
 public:
  explicit TestContainer(int32_t type) : type(type) {}
  int32_t GetType() override { return type; }
  // The address of its own member gives every container a distinct, non-null pointer, which is how
  // a test tells the first window from the second.
  void* GetPtr() override { return &window; }
  AAX_Result SetViewSize(const AAX_Point& size) override {
    sizes.push_back(size);
    return AAX_SUCCESS;
  }
  int32_t type;
  int window = 0;  // stands for the native window
  std::vector<AAX_Point> sizes;
};

// The editor requests among the probe's calls, from a given call on.
std::vector<AaxProbeEffect::Call> editorCalls(const AaxProbeEffect& probe, size_t from) {
  // Filtering lets the tests compare whole opcode sequences exactly. effEditGetRect is not in the
  // filter, so asking for the editor's size never shows up in them.
  std::vector<AaxProbeEffect::Call> found;
  for (size_t i = from; i < probe.calls.size(); ++i) {
    const VstInt32 op = probe.calls[i].opcode;
    if (op == effEditOpen || op == effEditClose || op == effEditDraw || op == effEditIdle || op == effVendorSpecific)
      found.push_back(probe.calls[i]);
  }
  return found;
}

std::vector<VstInt32> opcodes(const std::vector<AaxProbeEffect::Call>& calls) {
  std::vector<VstInt32> found;
  for (const auto& call : calls) found.push_back(call.opcode);
  return found;
}

class AdapterViewTest : public ::testing::Test {
 protected:
  // The setup is shared by all tests, so it is reset before each one; otherwise a parameter count
  // or a missing effect chosen by one test would carry over into the next.
  void SetUp() override { adapterTestSetup() = AdapterTestSetup(); }
};

TEST_F(AdapterViewTest, InitialiseAttachesTheViewToTheInstanceUntilUninitialised) {
  InProcessInstance instance;
  VOV2UVO_GUI view;
  // A refused Initialize must leave both sides unattached, so the view and the instance are each
  // checked.
  EXPECT_EQ(view.Initialize(nullptr), AAX_ERROR_NULL_ARGUMENT);
  EXPECT_EQ(view.parameters, nullptr);
  EXPECT_EQ(instance.parameters()->gui, nullptr);

  // A host that has no parameters to lend is a different error from having no host.
  TestViewHost empty(nullptr);
  EXPECT_EQ(view.Initialize(&empty), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(instance.parameters()->gui, nullptr);

  TestViewHost host(instance.host->parameters());
  EXPECT_EQ(view.Initialize(&host), AAX_SUCCESS);
  EXPECT_EQ(view.parameters, instance.parameters());
  EXPECT_EQ(view.effect, instance.parameters()->effect);
  EXPECT_EQ(instance.parameters()->gui, &view);
  // The host is declared after the view and is destroyed before it, so the parameters have to be
  // given back here and not in the view's destructor.
  EXPECT_EQ(view.Uninitialize(), AAX_SUCCESS);
  EXPECT_EQ(instance.parameters()->gui, nullptr);
  EXPECT_EQ(view.parameters, nullptr);
  EXPECT_EQ(host.acquired, 1);
  EXPECT_EQ(host.released, 1);
}

TEST_F(AdapterViewTest, ContainersOpenAndCloseTheEditor) {
  InProcessInstance instance;
  AaxProbeEffect& probe = *instance.probe();
  // Declared before the view, so it is still alive when made.reset() gives the parameters back to
  // it.
  TestViewHost host(instance.host->parameters());
  std::unique_ptr<AAX_IEffectGUI> made(createEffectGUI());
  VOV2UVO_GUI& view = static_cast<VOV2UVO_GUI&>(*made);
  EXPECT_EQ(view.effect, nullptr);
  ASSERT_EQ(view.Initialize(&host), AAX_SUCCESS);
  // Taken after Initialize, so calls made while attaching are left out of the comparison.
  const size_t start = probe.calls.size();

  TestContainer first(AAX_eViewContainer_Type_HWND), second(AAX_eViewContainer_Type_HWND);
  TestContainer other(AAX_eViewContainer_Type_NSView);
  EXPECT_EQ(view.SetViewContainer(&first), AAX_SUCCESS);
  EXPECT_EQ(view.nativeWindow, first.GetPtr());
  EXPECT_TRUE(probe.getEditor()->isOpen());
  EXPECT_EQ(view.SetViewContainer(&second), AAX_SUCCESS);
  EXPECT_EQ(view.nativeWindow, second.GetPtr());
  // Another kind of window is held but the editor is not opened in it.
  EXPECT_EQ(view.SetViewContainer(&other), AAX_SUCCESS);
  EXPECT_FALSE(probe.getEditor()->isOpen());
  EXPECT_EQ(view.SetViewContainer(nullptr), AAX_SUCCESS);
  EXPECT_EQ(view.SetViewContainer(nullptr), AAX_SUCCESS);

  const auto calls = editorCalls(probe, start);
  // The first container gives the open, the second a close and an open. Only two closes then cover
  // the other container and both null calls, so the effect can receive a close while its editor is
  // already closed.
  EXPECT_EQ(opcodes(calls), (std::vector<VstInt32>{effEditOpen, effEditClose, effEditOpen, effEditClose, effEditClose}));

  // Uninitialising (here through destruction) with a container still held closes the editor.
  EXPECT_EQ(view.SetViewContainer(&first), AAX_SUCCESS);
  // Counted after the container is set, so its open stays out of the range. The view reference
  // dangles after the reset, and only the probe and the instance are used from there on.
  const size_t beforeDestruction = probe.calls.size();
  made.reset();
  EXPECT_EQ(opcodes(editorCalls(probe, beforeDestruction)), std::vector<VstInt32>{effEditClose});
  EXPECT_EQ(instance.parameters()->gui, nullptr);
}

TEST_F(AdapterViewTest, SizeDrawTimerAndLabelsAnswerAsTheEditorDoes) {
  InProcessInstance instance;
  AaxProbeEffect& probe = *instance.probe();
  TestViewHost host(instance.host->parameters());
  VOV2UVO_GUI view;
  ASSERT_EQ(view.Initialize(&host), AAX_SUCCESS);

  AAX_Point size;
  ASSERT_EQ(view.GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.vert, 300.f);
  EXPECT_EQ(size.horz, 520.f);

  struct DrawCase {
    AAX_Rect area;
    ERect expected;  // top, left, bottom, right
  };
  // AAX gives top, left, width and height, while the effect wants edges in whole pixels. For the
  // first case, top 10.7 becomes 10 and left 20.2 becomes 20, so fractions are dropped, not
  // rounded; bottom is 10 + 50 = 60 and right is 20 + 100 = 120.
  const DrawCase draws[] = {
      {{10.7f, 20.2f, 100.f, 50.f}, {10, 20, 60, 120}},
      {{0.f, 0.f, 520.f, 300.f}, {0, 0, 300, 520}},
  };
  for (const DrawCase& d : draws) {
    AAX_Rect area = d.area;
    const size_t start = probe.calls.size();
    EXPECT_EQ(view.Draw(&area), AAX_SUCCESS);
    EXPECT_EQ(opcodes(editorCalls(probe, start)), std::vector<VstInt32>{effEditDraw});
    EXPECT_EQ(probe.drawnRect.top, d.expected.top);
    EXPECT_EQ(probe.drawnRect.left, d.expected.left);
    EXPECT_EQ(probe.drawnRect.bottom, d.expected.bottom);
    EXPECT_EQ(probe.drawnRect.right, d.expected.right);
  }

  const size_t beforeTimer = probe.calls.size();
  EXPECT_EQ(view.TimerWakeup(), AAX_SUCCESS);
  EXPECT_EQ(opcodes(editorCalls(probe, beforeTimer)), std::vector<VstInt32>{effEditIdle});

  AAX_CString label;
  // The view has no label of its own to offer and says so with an error, while notifications and
  // parameter updates are accepted and succeed.
  EXPECT_EQ(view.GetCustomLabel(0, &label), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(view.NotificationReceived(0, nullptr, 0), AAX_SUCCESS);
  EXPECT_EQ(view.ParameterUpdated("ctl0"), AAX_SUCCESS);
}

TEST_F(AdapterViewTest, HighlightIsSentAsTheVendorCodeWithColourAndState) {
  // Must be set before the instance is made. With five parameters ctl0 to ctl4 exist, the bypass
  // takes index 5 and ctl9 names nothing.
  adapterTestSetup().config.numParams = 5;
  InProcessInstance instance;
  AaxProbeEffect& probe = *instance.probe();
  TestViewHost host(instance.host->parameters());
  VOV2UVO_GUI view;
  ASSERT_EQ(view.Initialize(&host), AAX_SUCCESS);
  struct Case {
    const char* id;
    bool highlighted;
    int32_t colour;
    bool sent;
    VstIntPtr index;
    float option;
  };
  // The option carries the colour, plus 256 when highlighted: colour 2 gives 258 lit and 2 unlit.
  // Colour 0 lit gives 256, so it still differs from unlit. An unknown id sends nothing yet still
  // answers success.
  const Case cases[] = {
      {"ctl3", true, 2, true, 3, 258.f},
      {"ctl3", false, 2, true, 3, 2.f},
      {"ctl0", true, 0, true, 0, 256.f},
      {"", true, 1, true, 5, 257.f},  // the master bypass has an index too
      {"ctl9", true, 2, false, 0, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const size_t start = probe.calls.size();
    EXPECT_EQ(view.SetControlHighlightInfo(c.id, c.highlighted, c.colour), AAX_SUCCESS);
    const auto calls = editorCalls(probe, start);
    // Asserted, not expected, because the lines below read the first call.
    ASSERT_EQ(calls.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    EXPECT_EQ(calls[0].opcode, effVendorSpecific);
    EXPECT_EQ(calls[0].index, kTarnwellHighlightCode);
    EXPECT_EQ(calls[0].value, c.index);
    EXPECT_EQ(calls[0].opt, c.option);
  }
}

TEST_F(AdapterViewTest, EffectsResizeRequestGivesTheContainerTheEditorsOwnSize) {
  InProcessInstance instance;
  AaxProbeEffect& probe = *instance.probe();
  TestViewHost host(instance.host->parameters());
  VOV2UVO_GUI view;
  ASSERT_EQ(view.Initialize(&host), AAX_SUCCESS);
  probe.sizeWindow(10, 10);  // no container yet: nothing to tell
  TestContainer container(AAX_eViewContainer_Type_HWND);
  view.SetViewContainer(&container);
  // The rectangle is top, left, bottom, right, so this editor is 200 high and 640 wide. The effect
  // then asks for 1 by 1, which would show in the container if the request's own numbers were
  // passed on.
  static_cast<AaxProbeEditor*>(probe.getEditor())->size = {0, 0, 200, 640};
  probe.sizeWindow(1, 1);
  // Exactly one size also shows that neither the earlier request nor opening the editor told the
  // container anything.
  ASSERT_EQ(container.sizes.size(), 1u);
  EXPECT_EQ(container.sizes[0].vert, 200.f);
  EXPECT_EQ(container.sizes[0].horz, 640.f);
  view.Uninitialize();
  probe.sizeWindow(1, 1);  // the instance forgot the view
  EXPECT_EQ(container.sizes.size(), 1u);
}

TEST_F(AdapterViewTest, ViewOfAnInstanceWithoutEffectSkipsEveryEditorRequest) {
  // Must come before the parameters are created: they then exist without an effect, so Initialize
  // succeeds and the view's effect stays null.
  adapterTestSetup().createEffects = false;
  std::unique_ptr<AAX_IEffectParameters> parameters(createEffectParameters());
  TestViewHost host(parameters.get());
  VOV2UVO_GUI view;
  ASSERT_EQ(view.Initialize(&host), AAX_SUCCESS);
  EXPECT_EQ(view.effect, nullptr);
  AAX_Point size;
  // Without an editor there is no size to answer, so this request fails while the ones below
  // succeed and do nothing.
  EXPECT_EQ(view.GetViewSize(&size), AAX_ERROR_NULL_OBJECT);
  TestContainer container(AAX_eViewContainer_Type_HWND);
  AAX_Rect area{0, 0, 10, 10};
  EXPECT_EQ(view.SetViewContainer(&container), AAX_SUCCESS);
  EXPECT_EQ(view.Draw(&area), AAX_SUCCESS);
  EXPECT_EQ(view.TimerWakeup(), AAX_SUCCESS);
  EXPECT_EQ(view.SetControlHighlightInfo("ctl0", true, 1), AAX_SUCCESS);
  // Called directly, since there is no effect to ask for it. The container is held at this point,
  // so an empty list means the missing effect stopped the resize.
  view.resizeView();
  EXPECT_TRUE(container.sizes.empty());
  EXPECT_EQ(view.SetViewContainer(nullptr), AAX_SUCCESS);
}

}  // namespace
