<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>새 이름</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: %1 %2의 이름 바꾸기 취소, 파일 %3개</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: %1 %2의 이름 바꾸기 다시 실행, 파일 %3개</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>취소할 이름 바꾸기가 없습니다</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>다시 실행할 이름 바꾸기가 없습니다</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>%1의 이름 바꾸기가 중간에 끊겼습니다: 기록에 파일 %2개가 있으며 마지막 부분은 빠졌을 수 있습니다</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>%1의 취소가 중간에 끊겼습니다: 기록에 파일 %2개가 있으며 마지막 부분은 빠졌을 수 있습니다</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>%1의 다시 실행이 중간에 끊겼습니다: 기록에 파일 %2개가 있으며 마지막 부분은 빠졌을 수 있습니다</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>이름 바꾸기 기록에서 최근 기록이 사라졌습니다(파일이 비워졌거나 WAL이 삭제됨): 그 이름 바꾸기는 더 이상 취소할 수 없습니다</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>이름 바꾸기 기록이 손상되었거나 이 프로그램의 것이 아니어서 %1(으)로 옮겨 두고 새 기록을 시작했습니다</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>고른 폴더 %1개가 옮겨지거나 바뀌었습니다. 그 안의 파일은 그대로입니다</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>다른 프로그램이 이름 바꾸기 기록을 잠갔습니다</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>이름 바꾸기 기록의 디스크가 가득 찼습니다</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>이름 바꾸기 기록의 디스크가 응답하지 않습니다</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>이름 바꾸기 기록을 쓰지 못했습니다</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1. 이번 이름 바꾸기는 이 창에서만 되돌릴 수 있습니다</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>파일 추가</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>목록에서 빼기</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>파일 추가…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>이번 이름 바꾸기 기록 위치: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>이번 이름 바꾸기는 기록할 수 없습니다: 로그를 둘 폴더를 하나도 쓸 수 없습니다(%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>찾을 폴더를 고르고 ‘확인’을 누르세요!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>앞에 붙이기</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>뒤에 붙이기</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>글자 바꾸기</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>앞에서 넣기</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>뒤에서 넣기</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>나눠서 앞 남기기</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>나눠서 뒤 남기기</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>키워드와 앞 남기기</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>키워드와 뒤 남기기</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>폴더:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>이름 포함:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>새 기능: 파일과 폴더를 끌어 놓으세요!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>파일 목록</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>이름 바꾸는 방식</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>찾을 글자:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>바꿀 글자:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>찾을 글자:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>나눌 글자:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>키워드:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>넣을 글자:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>바꿀 글자:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>넣을 위치:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z로 마지막 이름 바꾸기를 취소합니다</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>취소하는 중</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>파일 시스템 응답을 기다리는 중…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>이름을 바꾸는 중: 아직 확인하지 않음</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>파일 시스템이 응답하지 않습니다: 아직 확인하지 않음</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>다시 실행 중</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>이름 바꾸는 중</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>이름을 바꾸지 않음: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>찾는 중</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(확인 전) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>바꿈 %1개, 못 바꿈 %2개</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>취소 %1개, 못 취소 %2개</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z 취소</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Shift+Z 다시 실행</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>파일 %1개를 찾았습니다</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>“%1”에 파일이 없습니다</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>“%1”에 “%2”이(가) 든 파일이 없습니다</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>목록에 파일 %1개</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>이름 바꾸는 방식을 아직 고르지 않음</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>새 경로가 원래 경로와 같음</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>대상이 이미 있음</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>새 이름에 이 파일 시스템이 허용하지 않는 문자 “%1”이(가) 있습니다</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>새 이름에 이 파일 시스템이 허용하지 않는 문자가 있습니다</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>새 이름은 이 파일 시스템의 예약된 이름입니다</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>이 파일 시스템에서는 새 이름을 “.” 또는 공백으로 끝낼 수 없습니다</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>새 이름이 이 파일 시스템에 너무 깁니다</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>새 경로의 폴더가 없음</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>위 행이 먼저 차지함</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>파일이 더 이상 그 자리에 없음</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>권한 없음</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>이름이 너무 김</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>새 경로가 올바른 파일 이름이 아님</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>대상이 다른 파일 시스템에 있음</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>새 경로가 심볼릭 링크를 거침</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>고른 폴더가 옮겨지거나 바뀌었음</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>새 경로에 “.” 또는 “..” 폴더가 있음</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>목록에 올릴 때의 파일이 아님</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>시스템이 거부할 것임</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>폴더가 없음</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>지난 이름 바꾸기 실패: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>취소 실패: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
파일은 아직: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
파일의 현재 위치: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>이름을 바꿉니다. 다만 폴더 부분도 바뀌어 파일이 다른 폴더로 옮겨집니다</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>이름을 바꿉니다</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>이름을 바꾸지 않음: 새 경로에 이미 파일이 있음</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>이름을 바꾸지 않음: 폴더를 바꿀 권한이 없음</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>이름을 바꾸지 않음: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (아직 위 행과 맞춰 보지 않음)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
원래 경로: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
새 경로: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>%1개 바꿈</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1개 안 바꿈(%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>폴더임</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>파일이나 폴더가 없음</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>경로 일부가 폴더가 아님</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>새 경로에 폴더가 있음</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>파일이나 폴더가 사용 중</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>파일이 실행 중</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>파일 시스템이 읽기 전용</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>디스크가 가득 참</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>디스크 할당량 초과</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>입출력 오류</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>심볼릭 링크가 너무 많거나 순환함</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>이렇게 이름을 바꿀 수 없음(폴더를 자기 안으로 옮기기 등)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>폴더의 링크 수가 한도에 이름</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>메모리 부족</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>열린 파일이 너무 많음</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>네트워크 파일이 무효가 됨. 폴더를 다시 여세요</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>파일이 있는 장치가 끊김</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>시간 초과</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>파일 시스템이 이런 이름 바꾸기를 지원하지 않음</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>중단됨. 다시 시도하세요</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>시스템 오류(번호 %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>새 경로의 파일이 바꿀 때의 그 파일이 아니어서 취소하지 않음</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>이름을 바꾸지 않음: 폴더입니다. 안의 파일 이름을 바꾸려면 폴더를 “폴더:”에 입력하거나 끌어 놓고 “찾기”를 누르세요</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>이름에 “.”이 없음</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>기본 이름에 키워드가 없음</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>이름을 바꾸지 않음: “%1”이(가) 같은 새 경로를 먼저 차지함</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>기본 이름에 “%1”이(가) 없음</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>“%1”이(가) 먼저 차지함</translation>
    </message>
</context>
</TS>
