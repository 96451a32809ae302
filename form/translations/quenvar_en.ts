<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!--
  The form's labels, headings and buttons in English, for the window's language en. Each source
  is the form's text exactly as Unit1.ui holds it, trailing blanks included, in the context of the
  form's class. The caption, the units and the fields' texts have no translation and stay as they
  are, but for 股, which is a word rather than a unit. A translated label sizes itself to its text and must not reach the control beside it: a
  field's label has about 210 pixels on the left panel, 185 on the right one and 80 in the strand
  panel (Liberation Sans, 16 pixels); tests/language_test.cpp checks them on the real form.
-->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>heading of the given conditions: ends before the 清零 button</extracomment>
        <source>已知条件</source>
        <translation>Given data</translation>
    </message>
    <message>
        <extracomment>heading of the calculation results</extracomment>
        <source>计算结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <extracomment>heading of the wire-diameter conversion</extracomment>
        <source>线径换算</source>
        <translation>Wire diameter conversion</translation>
    </message>
    <message>
        <extracomment>button, 49 pixels wide</extracomment>
        <source>清零</source>
        <translation>Clear</translation>
    </message>
    <message>
        <extracomment>button, 49 pixels wide</extracomment>
        <source>计算</source>
        <translation>Calc</translation>
    </message>
    <message>
        <extracomment>button between the two bundles of strands</extracomment>
        <source>等效于</source>
        <translation>Equivalent to</translation>
    </message>
    <message>
        <source>输入最小交流电压：        </source>
        <translation>Min. AC input voltage:</translation>
    </message>
    <message>
        <source>输入最大交流电压：         </source>
        <translation>Max. AC input voltage:</translation>
    </message>
    <message>
        <source>输出电压：         </source>
        <translation>Output voltage:</translation>
    </message>
    <message>
        <source>输出电流：     </source>
        <translation>Output current:</translation>
    </message>
    <message>
        <source>效率：  </source>
        <translation>Efficiency:</translation>
    </message>
    <message>
        <source>工作频率：    </source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>输出二极管压降：        </source>
        <translation>Output diode drop:</translation>
    </message>
    <message>
        <source>最大占空比：     </source>
        <translation>Max. duty cycle:</translation>
    </message>
    <message>
        <source>工作磁感应强度：        </source>
        <translation>Flux density:</translation>
    </message>
    <message>
        <source>磁芯有效面积：       </source>
        <translation>Core area Ae:</translation>
    </message>
    <message>
        <source>输入最小直流电压：        </source>
        <translation>Min. DC input voltage:</translation>
    </message>
    <message>
        <source>输入最大直流电压：       </source>
        <translation>Max. DC input voltage:</translation>
    </message>
    <message>
        <source>变比： </source>
        <translation>Turns ratio:</translation>
    </message>
    <message>
        <source>输入功率：     </source>
        <translation>Input power:</translation>
    </message>
    <message>
        <source>工作周期：    </source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>初级圈数：    </source>
        <translation>Primary turns:</translation>
    </message>
    <message>
        <source>初级线径：    </source>
        <translation>Primary wire:</translation>
    </message>
    <message>
        <source>次级圈数：     </source>
        <translation>Secondary turns:</translation>
    </message>
    <message>
        <source>次级线径：     </source>
        <translation>Secondary wire:</translation>
    </message>
    <message>
        <source>初级电感量：     </source>
        <translation>Primary inductance:</translation>
    </message>
    <message>
        <source>线股数：   </source>
        <translation>Strands:</translation>
    </message>
    <message>
        <source>线径：   </source>
        <translation>Diameter:</translation>
    </message>
    <message>
        <source>线股数：    </source>
        <translation>Strands:</translation>
    </message>
    <message>
        <extracomment>the unit of the given strands: the word for strands, which ends before the 等效于 button</extracomment>
        <source>股     </source>
        <translation>strands</translation>
    </message>
    <message>
        <extracomment>the unit of the equivalent strands: ends before the window's right edge</extracomment>
        <source>股    </source>
        <translation>strands</translation>
    </message>
</context>
</TS>
